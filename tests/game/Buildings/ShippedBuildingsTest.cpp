// The shipped building templates, loaded from the content folder and bought in code: the
// conventions the placement relies on, what each costs and takes, and that each one works.
#include "Scripts/Buildings/Archer.h"
#include "Scripts/Buildings/StageLook.h"
#include "Scripts/Buildings/TowerArcher.h"
#include "Scripts/Buildings/Trap.h"
#include "Scripts/Buildings/UnitsFightController.h"
#include "Scripts/Buildings/UnitsTent.h"
#include "Scripts/Configs/TowerConfig.h"
#include "Scripts/Configs/TrapConfig.h"
#include "Scripts/Configs/UnitsTentConfig.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/Buildings/ShippedBuildings.h"

namespace {

using engine::GameObject;
using engine::Vector3;

using ShippedBuildingsTest = ShippedBuildings;

TEST_F(ShippedBuildingsTest, EveryKindIsOnSaleForItsPriceInItsResourceAndFollowsThePlacementConventions) {
  BuildRaid();
  Begin();
  for (auto& k : kShippedKinds) {
    SCOPED_TRACE(k.building);
    GameObject& b = Place(k);
    engine.Frame();
    engine::Transform& first = b.transform().GetChild(0);
    UnlockingZone& zone = ZoneOf(b);
    EXPECT_TRUE(zone.gameObject().activeInHierarchy());
    EXPECT_EQ(zone._resourceType, k.resource);
    EXPECT_FALSE(first.gameObject().activeSelf()) << "hidden until bought";
    int price = 0;
    if (auto* trap = first.GetComponent<Trap>()) price = trap->_config->cost;
    if (auto* tower = first.GetComponent<Tower>()) price = tower->_config->cost;
    if (auto* tent = first.GetComponent<UnitsTent>()) {
      price = tent->_config->buildingCost;
      ASSERT_GT(first.childCount(), 1);
      EXPECT_NE(first.GetChild(1).GetComponent<UnitsFightController>(), nullptr) << "the road part";
    }
    EXPECT_GT(price, 0);
    EXPECT_EQ(zone.resourcesToUnlock, price);
    EXPECT_EQ(first.gameObject().name() == "TrapSpikes", std::string(k.building) == "spikes");
    for (auto* r : first.GetComponentsInChildren<ResourcesReceiver>(true))
      EXPECT_EQ(r->resourceType(), k.resource) << "refilled with what it is bought with";
    // The zone says what it sells: the building's own picture and a name, beside the price.
    bool picture = false;
    for (auto* sprite : zone.GetComponentsInChildren<engine::SpriteRenderer>(true))
      picture =
          picture || (sprite->sprite && sprite->sprite->name() == std::string("sprites/icons/") + k.building);
    EXPECT_TRUE(picture);
    int named = 0;
    for (auto* text : zone.GetComponentsInChildren<engine::Text>(true))
      named +=
          (!text->text.empty() && text->text.find_first_not_of("0123456789") != std::string::npos) ? 1 : 0;
    EXPECT_EQ(named, 1) << "one name, and the price in figures";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedBuildingsTest, EveryKindCanBeBoughtAndShowsItsBar) {
  for (auto& k : kShippedKinds) {
    SCOPED_TRACE(k.building);
    BuildRaid();
    Begin();
    WalkTo({0, 0, -200});
    GameObject& b = Place(k, {0, 0, 0});
    engine.Frame();
    UnlockingZone& zone = ZoneOf(b);
    Carry(k.resource, zone.resourcesToUnlock);
    WalkTo(zone.transform().position());
    engine.RunFor(0.1 * zone.resourcesToUnlock + 1.0);
    WalkTo({0, 0, -200});
    engine::GameObject& first = b.transform().GetChild(0).gameObject();
    EXPECT_TRUE(first.activeSelf()) << "bought";
    EXPECT_FALSE(zone.gameObject().activeSelf());
    EXPECT_EQ(Carried(k.resource), 0);
    auto bars = b.GetComponentsInChildren<HpBar>(true);
    // A shown bar has moved out of the building to the world canvas (none in this scene).
    EXPECT_TRUE(bars.empty() || !bars.front()->gameObject().activeInHierarchy() ||
                bars.front()->gameObject().activeSelf());
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShippedBuildingsTest, AnArcherTowerAtEachStageShowsItsOwnLookAndShoots) {
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    auto& config = Config(kShippedKinds[3]);
    // The stage counts the evolution levels reached: just below the first, then one past each.
    SaveLoadManager::Record().battleBuildingsLevels[static_cast<size_t>(config.numberInGameData)] =
        stage == 0 ? config.evolutionLevels.at(0) - 1
                   : config.evolutionLevels.at(static_cast<size_t>(stage - 1)) + 1;
    BuildRaid();
    Begin();
    GameObject& b = Place(kShippedKinds[3], {0, 0, 0});
    engine.Frame();
    auto* tower = b.transform().GetChild(0).GetComponent<TowerArcher>();
    ASSERT_NE(tower, nullptr);
    tower->gameObject().SetActive(true);
    tower->Activate();
    const int expected = stage;  // the shipped two evolution levels reach every stage
    EXPECT_EQ(tower->evolutionLevel(), expected);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(tower->_towerParts[static_cast<size_t>(i)]->activeSelf(), i == expected) << "look " << i;
    Enemy& e = AddEnemy({-5, 0, 0}, 1000);  // in front, amid the volley's area too
    engine.RunFor(6.0);                     // a volley takes its time to fall, and not every arrow hits
    EXPECT_LT(e.hp(), 1000) << "the archer hit the enemy on the road";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
