// What the bot reads of the raid's battle buildings: the order it buys them in, and whether a
// building counts as bought or as for sale.
#include <gtest/gtest.h>

#include "Scripts/Buildings/Trap.h"
#include "autoplay/SceneSurvey.h"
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
  };
  const Case cases[] = {{"archer_tower", Building::kFirstBought}, {"spikes", Building::kHitTraps},
                        {"flamethrower", Building::kHitTraps},    {"units_tent", Building::kTents},
                        {"hammer", Building::kBoughtLast},        {"ice_tower", Building::kBoughtLast}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.building);
    BuildRaid();
    Begin();
    const ShippedKind kind{c.building, ResourceType::Stone};
    Place(kind, {0, 0, 0});
    engine.Frame();
    const Building b = Surveyed();
    EXPECT_EQ(b.rank, c.rank);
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

}  // namespace
