/*
 * Pins the values that config types hold when nothing has been loaded into them, which is what a
 * field left out of a content file keeps. Each test builds configs directly, without an asset
 * database. The last one also checks the lookup by resource type on a hand-made table.
 */
#include <gtest/gtest.h>

#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/Configs/TowerArcherConfig.h"
#include "Scripts/Configs/TowerIceConfig.h"
#include "Scripts/Configs/UnitsTentConfig.h"
#include "Scripts/Configs/WavesConfig.h"

namespace {

// Takes the base type, so one set of expectations serves both towers and a derived class that
// changes an inherited default fails here.
void ExpectTowerDefaults(const TowerConfig& c) {
  EXPECT_EQ(c.cost, 5);
  EXPECT_EQ(c.endurance, 5);
  EXPECT_EQ(c.enduranceStepPerShot, -1);
  EXPECT_FLOAT_EQ(c.shootCooldown, 2.0f);
  EXPECT_EQ(c.numberInGameData, 0);
}

TEST(ConfigDefaultsTest, DerivedTowersKeepTheBaseDefaults) {
  TowerArcherConfig archer;
  ExpectTowerDefaults(archer);
  EXPECT_EQ(archer.damage, 10);
  EXPECT_EQ(archer.damageStepPerLevel, 10);
  EXPECT_EQ(archer.arrowsForAreaAttack, 10);
  EXPECT_FLOAT_EQ(archer.arrowsAoeSpeed, 10.0f);

  TowerIceConfig ice;
  ExpectTowerDefaults(ice);
  EXPECT_FLOAT_EQ(ice.slowPercent, 0.2f);
  EXPECT_FLOAT_EQ(ice.slowPercentStepPerLevel, 0.2f);
  EXPECT_FLOAT_EQ(ice.slowDuration, 1.0f);
  EXPECT_FLOAT_EQ(ice.slowDurationStepPerLevel, 1.0f);
}

TEST(ConfigDefaultsTest, RecordsWithUnusualDefaults) {
  EXPECT_EQ(BattleBuildingConfig{}.evolutionLevels, (std::vector<int>{10, 20}));
  EXPECT_FALSE(BattleBuildingConfig{}.buildingTemplate);
  // Differs from the 0 that the towers start with.
  EXPECT_EQ(UnitsTentConfig{}.numberInGameData, 5);
  WavesConfig waves;
  EXPECT_EQ(waves.wavesInitType, WavesInitType::KillingAll);
  EXPECT_EQ(waves.wavesCount, (IntPair{2, 5}));
  EXPECT_EQ(waves.enemiesInWaveCount, (IntPair{7, 12}));
}

// Two Stone entries, with 7 before 9, make the order visible: the answer must be 7. A type without
// an entry, or an empty table, gives an empty optional.
TEST(ConfigDefaultsTest, GetResourceDataByTypeTakesTheFirstMatchInListOrder) {
  ResourcesData table;
  table.resourcesData = {
      {ResourceType::Stone, {}, 7}, {ResourceType::Wood, {}, 1}, {ResourceType::Stone, {}, 9}};
  auto stone = table.GetResourceDataByType(ResourceType::Stone);
  ASSERT_TRUE(stone.has_value());
  EXPECT_EQ(stone->resourceNumberInGameData, 7);
  EXPECT_FALSE(table.GetResourceDataByType(ResourceType::Gold).has_value());
  EXPECT_FALSE(ResourcesData{}.GetResourceDataByType(ResourceType::Wood).has_value());
}

}  // namespace
