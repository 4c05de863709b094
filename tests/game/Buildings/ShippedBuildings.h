#pragma once
#include <string>

#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "game/Buildings/BattleWorld.h"

/// One shipped kind of battle building.
struct ShippedKind {
  const char* building;  // configs/building_<building>, templates/building_<building>
  ResourceType resource;
};
inline const ShippedKind kShippedKinds[] = {
    {"spikes", ResourceType::Stone},       {"hammer", ResourceType::Stone},
    {"flamethrower", ResourceType::Stone}, {"archer_tower", ResourceType::Wood},
    {"ice_tower", ResourceType::Wood},     {"units_tent", ResourceType::Wheat}};

/// The raid world with the shipped content: buildings placed from their templates as the raid
/// places them.
class ShippedBuildings : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/../../content");
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    engine::AssetDatabase::SetCurrent(&db);
  }
  void TearDown() override {
    engine::AssetDatabase::SetCurrent(nullptr);
    BattleWorld::TearDown();
  }
  BattleBuildingConfig& Config(const ShippedKind& k) {
    return dynamic_cast<BattleBuildingConfig&>(db.Load(std::string("configs/building_") + k.building));
  }
  /// The building placed as the raid places it, beside the road and facing it.
  engine::GameObject& Place(const ShippedKind& k, engine::Vector3 at = {5, 0, 0}) {
    auto* t = Config(k).buildingTemplate.get();
    EXPECT_NE(t, nullptr) << k.building;
    engine::GameObject& b = engine::Instantiate(*t, at, engine::Quat::identity);
    b.transform().GetChild(0).SetForward({-1, 0, 0});
    return b;
  }
  UnlockingZone& ZoneOf(engine::GameObject& b) {
    auto zones = b.GetComponentsInChildren<UnlockingZone>(true);
    EXPECT_EQ(zones.size(), 1u);
    return *zones.front();
  }
  engine::AssetDatabase db;
};
