#pragma once
#include "engine/core/Component.h"

/// A marker a level designer drops on an area to find it again; it does nothing in play.
class AreaDrawer : public engine::Component {
 public:
  static void Bind(engine::Binder<AreaDrawer>& b);
};
