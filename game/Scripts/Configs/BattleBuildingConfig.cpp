/*
 * Registers the building's prices, levels, icon and template with the binder by name. The names
 * are plain strings that the compiler does not compare with the members, so renaming a member
 * leaves its string unchanged.
 */
#include "Scripts/Configs/BattleBuildingConfig.h"

#include "engine/content/Codec.h"

void BattleBuildingConfig::Bind(engine::Binder<BattleBuildingConfig>& b) {
  b.Field("upgradeCost", &BattleBuildingConfig::upgradeCost);
  b.Field("upgradeCostStep", &BattleBuildingConfig::upgradeCostStep);
  b.Field("maxLevel", &BattleBuildingConfig::maxLevel);
  b.Field("evolutionLevels", &BattleBuildingConfig::evolutionLevels);
  b.Field("castleLevelToOpen", &BattleBuildingConfig::castleLevelToOpen);
  b.Field("numberInGameData", &BattleBuildingConfig::numberInGameData);
  b.Field("sprite", &BattleBuildingConfig::sprite);
  b.Field("buildingTemplate", &BattleBuildingConfig::buildingTemplate);
}
