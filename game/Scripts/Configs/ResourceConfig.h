#pragma once
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// One kind of resource point: the hit points of its parts, how it levels with the game and
/// what a broken part drops.
class ResourceConfig : public engine::Object {
 public:
  /// Hit points of each part at point level 0.
  int partsHp = 0;
  int hpPerLevel = 0;
  int maxLevel = 0;
  /// Game levels per step of the point level.
  int levelsForLevelUp = 0;
  /// Resource items dropped when a part breaks.
  int resourcesForPart = 0;
  /// Seconds before a fully harvested point grows back; 0 or less: it never does.
  float resetDelay = 5.0f;

  static void Bind(engine::Binder<ResourceConfig>& b);
};
