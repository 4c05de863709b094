/*
 * Checks how zones are divided among traps, towers and tents, and where the chosen buildings end
 * up. Kind makes a template and its configuration, which a test assigns to one of the three
 * category lists; Zones lays out the sites, and Place runs the placement on the zones the game
 * manager finds. The order is BuildRaid, Zones, Begin, Place, since zones go into the pending
 * scene and placement works on the live one. Templates and configurations stay owned by the
 * fixture for the whole test, across all its cases.
 */
#include <map>

#include "Scripts/Raid/BuildingPlacement.h"
#include "Scripts/Raid/BuildingZone.h"
#include "engine/core/Random.h"
#include "game/Buildings/BattleWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class BuildingPlacementTest : public BattleWorld {
 protected:
  /// A building kind opening at `castleLevel`: a root named `name` whose first child is
  /// `firstChild` and, below it, a base and a road part.
  engine::Ref<BattleBuildingConfig> Kind(const std::string& name, int castleLevel,
                                         const std::string& firstChild = "Body") {
    auto t = std::make_unique<engine::Template>();
    GameObject& root = t->holder().CreateObject(name);
    GameObject& first = t->holder().CreateObject(firstChild, &root.transform());
    t->holder().CreateObject("Base", &first.transform());
    // Created after Base, so it is child 1 of the first child; the curved road test fetches it by
    // that index.
    GameObject& roadPart = t->holder().CreateObject("RoadPart", &first.transform());
    // Three units ahead of the first child. For a zone at x = 4 facing -X that is x = 4 - 3 = 1,
    // short of the straight road at x = 0, so lying on the road requires a real move.
    roadPart.transform().SetLocalPosition({0, 0, 3});
    t->SetRoot(root);
    auto c = std::make_unique<BattleBuildingConfig>();
    c->castleLevelToOpen = castleLevel;
    c->buildingTemplate.Reset(t.get());
    engine::Ref<BattleBuildingConfig> ref(c.get());
    templates.push_back(std::move(t));
    configs.push_back(std::move(c));
    return ref;
  }
  /// `n` zones beside the road, each facing it.
  void Zones(int n) {
    for (int i = 0; i < n; ++i) {
      GameObject& z = pending->CreateObject("Zone");
      // Zones are 6 units apart starting at z = -20: three of them stand at -20, -14 and -8.
      z.transform().SetPosition({4.0f, 0.0f, 6.0f * static_cast<float>(i) - 20.0f});
      z.transform().SetForward({-1, 0, 0});
      z.AddComponent<BuildingZone>();
    }
  }
  std::vector<GameObject*> Place(int castleLevel) {
    // The saved level and the argument below are kept equal, so it does not matter which of them
    // is read.
    SaveLoadManager::Record().castleLevel = castleLevel;
    return BuildingPlacement::Place(gm->GetReferences<BuildingZone>(), traps, towers, tents, road,
                                    castleLevel, engine::Random::Global());
  }
  static std::map<std::string, int> Kinds(const std::vector<GameObject*>& placed) {
    std::map<std::string, int> out;
    // Entries appear on first use, so a kind that was not placed is missing rather than 0, and no
    // buildings at all compares equal to an empty map.
    for (auto* b : placed) out[b->name()] += 1;
    return out;
  }

  std::vector<engine::Ref<BattleBuildingConfig>> traps, towers, tents;
  std::vector<std::unique_ptr<engine::Template>> templates;
  std::vector<std::unique_ptr<BattleBuildingConfig>> configs;
};

TEST_F(BuildingPlacementTest, TrapsTakeTheCeilingOfAThirdAndTowersAndTentsShareTheRest) {
  struct Case {
    int zones, categories, traps, towers, tents;
  } cases[] = {
      {7, 1, 7, 0, 0}, {7, 2, 4, 3, 0}, {7, 3, 3, 2, 2}, {6, 3, 2, 2, 2},
      {5, 2, 3, 2, 0}, {4, 3, 2, 1, 1}, {9, 3, 3, 3, 3}, {0, 3, 0, 0, 0},
  };
  for (auto& c : cases) {
    // Traps get zones divided by categories, rounded up. For 7 zones and 3 categories that is 3,
    // and the remaining 4 split into 2 and 2; with 2 categories it is 4, and the towers take the
    // other 3.
    const auto s = BuildingPlacement::SplitZones(c.zones, c.categories);
    EXPECT_EQ(s.traps, c.traps) << c.zones << " zones, " << c.categories << " categories";
    EXPECT_EQ(s.towers, c.towers) << c.zones << " zones, " << c.categories << " categories";
    EXPECT_EQ(s.tents, c.tents) << c.zones << " zones, " << c.categories << " categories";
  }
}

TEST_F(BuildingPlacementTest, EachZoneGetsOneBuildingOfAKindTheCastleLevelHasOpened) {
  struct Case {
    const char* what;
    int zones, castleLevel;
    std::map<std::string, int> placed;
  } cases[] = {
      {"no zones", 0, 3, {}},
      {"traps only", 4, 1, {{"Spikes", 4}}},
      {"traps and towers", 5, 2, {{"Spikes", 3}, {"Archer", 2}}},
      {"all three, the tents at exactly their level", 4, 3, {{"Spikes", 2}, {"Archer", 1}, {"Tent", 1}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The kinds open at levels 1, 2 and 3, so the castle level sets the number of categories. At
    // level 2 the tents are closed and 5 zones split 3 and 2; at level 3, 4 zones split 2, 1 and
    // 1.
    traps = {Kind("Spikes", 1)};
    towers = {Kind("Archer", 2)};
    tents = {Kind("Tent", 3)};
    BuildRaid();
    Zones(c.zones);
    Begin();
    auto placed = Place(c.castleLevel);
    EXPECT_EQ(Kinds(placed), c.placed);
    // Zones are counted after a frame, so a removal deferred until then is included.
    engine.Frame();
    EXPECT_EQ(Count("Zone"), 0) << "every zone used once and removed";
    for (auto* b : placed) {
      // The root keeps its identity rotation; the zone's facing is carried by the first child.
      EXPECT_EQ(b->transform().rotation(), engine::Quat::identity);
      EXPECT_NEAR(glm::dot(b->transform().GetChild(0).forward(), Vector3{-1, 0, 0}), 1.0f, 1e-4f)
          << "the first child faces the way its zone faced";
    }
  }
}

TEST_F(BuildingPlacementTest, SpikesAndTheTentsRoadPartLieOnACurvedRoad) {
  traps = {Kind("Spikes", 1, "TrapSpikes")};
  towers = {Kind("Archer", 1)};
  tents = {Kind("Tent", 1)};
  BuildRaid();
  // Replaces the straight road before the scene goes live, so that lying on the road can't be met
  // by just setting x to 0.
  road->SetPoints({{0, 0, -30}, {6, 0, -10}, {-6, 0, 10}, {0, 0, 30}});
  Zones(3);
  Begin();
  auto placed = Place(1);
  // Three zones over three open categories give one building each, so every branch below has
  // something to check.
  ASSERT_EQ(placed.size(), 3u);
  for (auto* b : placed) {
    engine::Transform& first = b->transform().GetChild(0);
    if (b->name() == "Spikes") {
      EXPECT_LT(glm::length(first.position() - road->GetClosestPointOnPath(first.position())), 1e-3f);
      EXPECT_GT(glm::length(first.position() - b->transform().position()), 0.5f) << "moved off the zone";
    } else if (b->name() == "Tent") {
      engine::Transform& roadPart = first.GetChild(1);
      const Vector3 at = roadPart.position();
      EXPECT_LT(glm::length(at - road->GetClosestPointOnPath(at)), 1e-3f);
      const Vector3 travel =
          road->GetDirection(road->GetClosestTimeOnPath(at), engine::EndOfPathInstruction::Loop);
      // The road part must look against the direction of travel, hence the negated vector; a dot
      // product of 1 means the two directions agree.
      EXPECT_NEAR(glm::dot(roadPart.forward(), -travel), 1.0f, 1e-3f) << "faces the enemies coming up";
    } else {
      EXPECT_EQ(first.position(), b->transform().position()) << "a tower stays on its zone";
    }
  }
}

TEST_F(BuildingPlacementTest, ACategoryGivenZonesWithNoOpenKindPlacesNothingAndWarnsOnce) {
  traps = {Kind("Spikes", 1)};
  towers = {Kind("Archer", 5)};  // gated above the tents: a broken authoring
  tents = {Kind("Tent", 1)};
  BuildRaid();
  Zones(6);
  Begin();
  // Drops messages from scene start-up, so the count below covers placement alone.
  logs.clear();
  auto placed = Place(1);
  // The closed towers still count as a category: 6 zones split 2, 2 and 2, and the towers' two
  // stay empty. Leaving them out of the split would give 3 and 3.
  EXPECT_EQ(Kinds(placed), (std::map<std::string, int>{{"Spikes", 2}, {"Tent", 2}}));
  int warnings = 0;
  for (auto& l : logs)
    warnings += l.find("No towers are open at castle level 1") != std::string::npos ? 1 : 0;
  // Two zones went unfilled, yet one warning is expected: it is per category, not per zone.
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
