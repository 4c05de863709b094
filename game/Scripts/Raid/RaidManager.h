#pragma once
#include "engine/core/Component.h"

/// The raid's wave timeline. (Waves land with the raid work.)
class RaidManager : public engine::Component {
 public:
  /// A boss wave was added to this level.
  bool isBossLevel = false;
  /// A tutorial level advances the tutorial count instead of the level number when won.
  bool isTutorialLevel() const { return _isTutorialLevel; }

  static void Bind(engine::Binder<RaidManager>& b);

 private:
  bool _isTutorialLevel = false;
};
