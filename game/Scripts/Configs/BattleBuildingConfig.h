#pragma once
#include <string>
#include <vector>

#include "engine/content/Binder.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/sprite/Sprite.h"

/// One battle building as the battle academy and the raid placement see it: its upgrade
/// prices, when it opens, its icon and the template placed in a raid.
class BattleBuildingConfig : public engine::Object {
 public:
  /// Price of the upgrade from building level 1.
  int upgradeCost = 0;
  int upgradeCostStep = 0;
  int maxLevel = 0;
  /// Building levels at which the look advances (first and second evolution).
  std::vector<int> evolutionLevels{10, 20};
  /// Castle level from which the building is available.
  int castleLevelToOpen = 0;
  /// Index of the building's level in the record's battleBuildingsLevels; the tower, trap or
  /// tent record of the same building carries the same index.
  int numberInGameData = 0;
  /// Asset path of the building's icon ("" for none).
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Template> buildingTemplate;

  static void Bind(engine::Binder<BattleBuildingConfig>& b);
};
