#pragma once
// TEMPORARY stand-in until the resources panel lands; replaced by the real header on merge.
#include "engine/core/Component.h"

class ResourceUIView : public engine::Component {
 public:
  void SetCount(int count, bool bounce) {
    shown = count;
    bounced = bounce;
  }
  int shown = 0;
  bool bounced = false;
  static void Bind(engine::Binder<ResourceUIView>&) {}
};
