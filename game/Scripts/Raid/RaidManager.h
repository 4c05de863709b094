#pragma once
#include "engine/core/Component.h"

/// The raid's wave timeline. (Waves land with the raid work.)
class RaidManager : public engine::Component {
 public:
  /// A boss wave was added to this level.
  bool isBossLevel = false;

  static void Bind(engine::Binder<RaidManager>& b);
};
