// What the bot reads of the raid's battle buildings: the order it buys them in, and whether a
// building counts as bought or as for sale.
#include <gtest/gtest.h>

#include "Scripts/Buildings/Trap.h"
#include "Scripts/Buildings/Unit.h"
#include "Scripts/Buildings/UnitsTent.h"
#include "Scripts/Configs/UnitsTentConfig.h"
#include "autoplay/SceneSurvey.h"
#include "engine/core/Engine.h"
#include "game/Buildings/ShippedBuildings.h"

namespace {

using Building = SceneSurvey::Building;

class SceneSurveyTest : public ShippedBuildings {
 protected:
  /// The survey's one building, after a fresh look at the scene.
  Building Surveyed() {
    survey.Scan(*scene);
    const auto buildings = survey.Buildings();
    EXPECT_EQ(buildings.size(), 1u);
    return buildings.empty() ? Building{} : buildings.front();
  }
  SceneSurvey survey;
};

TEST_F(SceneSurveyTest, EveryShippedKindIsForSaleUntilPaidAndRanksByWhatItDoesOnTheRoad) {
  struct Case {
    const char* building;
    int rank;
    std::string kind;  // as the balance report counts it
  };
  const Case cases[] = {
      {"archer_tower", Building::kFirstBought, "archer"}, {"spikes", Building::kHitTraps, "trap"},
      {"flamethrower", Building::kHitTraps, "trap"},      {"units_tent", Building::kTents, "tent"},
      {"hammer", Building::kBoughtLast, "trap"},          {"ice_tower", Building::kBoughtLast, "ice"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.building);
    BuildRaid();
    Begin();
    const ShippedKind kind{c.building, ResourceType::Stone};
    Place(kind, {0, 0, 0});
    engine.Frame();
    const Building b = Surveyed();
    EXPECT_EQ(b.rank, c.rank);
    EXPECT_EQ(b.kind, c.kind);
    EXPECT_FALSE(b.bought);
    ASSERT_NE(b.zone, nullptr);
    EXPECT_TRUE(SceneSurvey::Shown(&b.zone->gameObject())) << "for sale";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SceneSurveyTest, ATrapThatRanOutStaysInTheSceneButIsForSaleAgain) {
  BuildRaid();
  Begin();
  WalkTo({0, 0, -200});
  engine::GameObject& root = Place(kShippedKinds[0], {0, 0, 0});
  engine.Frame();
  UnlockingZone& zone = ZoneOf(root);
  Carry(ResourceType::Stone, zone.resourcesToUnlock);
  WalkTo(zone.transform().position());
  engine.RunFor(0.1 * zone.resourcesToUnlock + 1.0);
  WalkTo({0, 0, -200});
  auto* trap = root.transform().GetChild(0).GetComponent<Trap>();
  ASSERT_NE(trap, nullptr);
  ASSERT_TRUE(Surveyed().bought);

  // Enemies tread on it until its last activation is spent.
  const engine::Vector3 on = trap->transform().position(), off = on + engine::Vector3{0, 0, 30};
  Enemy& e = AddEnemy(off, 100000);
  for (int i = 0; i < 100 && trap->activationsCount() > 0; ++i) {
    e.transform().SetPosition(on);
    engine.RunFor(0.1);
    e.transform().SetPosition(off);
    engine.RunFor(0.1);
  }
  ASSERT_LT(e.hp(), 100000) << "the enemies were hurt";
  ASSERT_TRUE(SceneSurvey::Shown(&trap->gameObject())) << "the spent trap stays in the scene";
  const Building b = Surveyed();
  EXPECT_FALSE(b.bought) << "a spent trap is not working, but is for sale again";
  ASSERT_NE(b.zone, nullptr);
  EXPECT_TRUE(SceneSurvey::Shown(&b.zone->gameObject()));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The tent's bar always shows a fresh squad's price; the bot pays it once the squad has lost a
// unit, as a player would, not while the whole squad still stands.
TEST_F(SceneSurveyTest, ATentAsksForAFreshSquadOnceItsSquadHasLostAUnit) {
  BuildRaid();
  Begin();
  WalkTo({0, 0, -200});
  engine::GameObject& root = Place(kShippedKinds[5], {0, 0, 0});
  engine.Frame();
  UnlockingZone& zone = ZoneOf(root);
  Carry(kShippedKinds[5].resource, zone.resourcesToUnlock);
  WalkTo(zone.transform().position());
  engine.RunFor(0.1 * zone.resourcesToUnlock + 1.0);
  WalkTo({0, 0, -200});
  engine.RunFor(3.0);
  auto* tent = root.GetComponentInChildren<UnitsTent>(true);
  ASSERT_NE(tent, nullptr);
  ASSERT_TRUE(tent->isUnitsSpawned);
  Building b = Surveyed();
  ASSERT_TRUE(b.bought);
  EXPECT_EQ(b.deficit, 0) << "the whole squad stands";
  engine::DestroyImmediate(tent->currentUnits.front()->gameObject());
  b = Surveyed();
  EXPECT_EQ(b.deficit, tent->_config->additionalUnitsCost)
      << "a unit is lost: a fresh squad is worth its price";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
