/*
 * Takes resource points through their life: getting a level, losing parts to strikes, dropping
 * pickups, vanishing and growing back, with the matching entries in the save record. Tests add
 * points and seed the record first, then call Begin, which starts the scene and initialises the
 * points. Strikes are direct calls to GetResourcesToPlayer, and they count after Touch has put a
 * probe inside the point. Running the engine forward drives the regrowth and ends the hit effects.
 */
#include "Scripts/Gameplay/Resources/CrystalsPointLobby.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "game/Gameplay/HarvestWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

/// Resource points on their own: the character stays inactive (no harvest routine), and a
/// probe tagged like the character's harvest trigger stands inside every point.
class ResourcePointTest : public HarvestWorld {
 protected:
  // Hides the base Begin, which is not virtual, so the tests here get this one. The character has
  // to be switched off before the scene goes live.
  void Begin() {
    characterObject->SetActive(false);
    HarvestWorld::Begin();
  }
  // The probe stays where it is put, so the point remains touched until a test moves it or the
  // point's collider is switched off. The frame at the end is needed for the physics to report the
  // contact.
  void Touch(ResourcePoint& p) {
    GameObject& probe = scene->CreateObject("Probe");
    probe.SetTag("ResourcesTrigger");
    probe.transform().SetPosition(p.transform().position());
    auto& c = probe.AddComponent<engine::SphereCollider>();
    c.SetIsTrigger(true);
    c.SetRadius(0.2f);
    engine.Frame();
  }
  /// Positions of the live objects with that name.
  std::vector<Vector3> PositionsOf(const std::string& name) const {
    std::vector<Vector3> out;
    for (auto& o : scene->objects())
      if (o->name() == name && o->alive() && !o->destroyQueued()) out.push_back(o->transform().position());
    return out;
  }
  GameData& record() { return SaveLoadManager::Record(); }
};

TEST_F(ResourcePointTest, FourStonesAtLevelSevenSplitTheOddLevel) {
  // Level 7 gives an odd raw level, the case in which the points of one group split between two
  // levels.
  record().levelNumber = 7;
  for (int i = 0; i < 4; ++i) AddPoint(ResourceType::Stone, Vector3{10.0f * static_cast<float>(i), 0, 20});
  AddPoint(ResourceType::Wood, Vector3{0, 0, 40});
  Begin();
  // raw 7 / 2 = 3; the stones get ratios 0.25, 0.5, 0.75, 1.
  const int expected[] = {1, 1, 2, 2};
  for (int i = 0; i < 4; ++i) {
    ResourcePoint& p = *points[static_cast<size_t>(i)];
    EXPECT_EQ(p.level(), expected[i]) << i;
    // A part has 20 hit points plus 10 per level, so the stones have 30, 30, 40 and 40 in each of
    // their three parts.
    EXPECT_EQ(p.partsHp(), std::vector<int>(3, 20 + 10 * expected[i])) << i;
    for (auto& part : p._parts)
      EXPECT_EQ(part->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
                materials[static_cast<size_t>(expected[i])].get());
  }
  EXPECT_EQ(points[4]->level(), 2);  // alone in its group: ratio 1
}

TEST_F(ResourcePointTest, LevelRuleTable) {
  ResourcePoint& p = AddPoint(ResourceType::Stone, Vector3{0});
  Begin();
  // The raw level is levelNumber / levelsForLevelUp in whole numbers, limited to maxLevel. Half of
  // it is the level; an odd raw level rounds down for ratios up to 0.5 and up above that. The
  // result is taken modulo the number of materials. For {30, 2, 5, 3, 1.0}: 15 is limited to 5,
  // half rounds up to 3, and 3 mod 3 gives 0.
  struct Case {
    int levelNumber, levelsForLevelUp, maxLevel;
    size_t materials;
    float ratio;
    int level;
  } cases[] = {
      {1, 2, 10, 3, 1.0f, 0},                           // below levelsForLevelUp: level 0
      {7, 2, 10, 3, 0.5f, 1},                           // odd raw 3, first half rounds down
      {7, 2, 10, 3, 0.51f, 2},                          // second half rounds up
      {8, 2, 10, 3, 0.25f, 2},                          // even raw: no split
      {30, 2, 4, 3, 1.0f, 2},                           // raw clamped to 4
      {30, 2, 5, 3, 1.0f, 0},                           // raw 5 -> 3, past the materials: 3 mod 3
      {30, 2, 5, 3, 0.5f, 2},  {9, 3, 10, 1, 1.0f, 0},  // one material: always 0
      {0, 2, 10, 3, 1.0f, 0},
  };
  // Kept as a copy, because each row cuts the point's own list down to the number of materials it
  // wants.
  auto allMaterials = p._materialsForLevels;
  for (const Case& c : cases) {
    record().levelNumber = c.levelNumber;
    pointConfig->levelsForLevelUp = c.levelsForLevelUp;
    pointConfig->maxLevel = c.maxLevel;
    p._materialsForLevels.assign(allMaterials.begin(), allMaterials.begin() + static_cast<long>(c.materials));
    // Init runs again on the same point, so the level must be worked out afresh from the record
    // and config and not build on the row before.
    p.Init(c.ratio);
    EXPECT_EQ(p.level(), c.level) << c.levelNumber << " / " << c.levelsForLevelUp << " ratio " << c.ratio;
  }
}

TEST_F(ResourcePointTest, StrikesBreakPartsInOrderWithoutCarryingDamageOver) {
  ResourcePoint& p = AddPoint(ResourceType::Stone, Vector3{3, 0, 4});
  Begin();
  p.GetResourcesToPlayer(15);  // not touched by the character: ignored
  EXPECT_EQ(p.partsHp()[0], 20);
  Touch(p);
  ASSERT_TRUE(p.isCollideWithPlayer());

  p.GetResourcesToPlayer(15);
  EXPECT_EQ(p.partsHp()[0], 5);
  // The part survived with 5 hit points, and pickups drop when a part breaks, not with each
  // strike.
  EXPECT_EQ(Pickups(), 0);
  // Hit effects sit on top of what still stands: three parts.
  EXPECT_EQ(PositionsOf("HitFx"), std::vector<Vector3>{Vector3(3, 3, 4)});

  p.GetResourcesToPlayer(15);  // 5 - 15: breaks, the 10 left over is lost
  EXPECT_EQ(p.hitsTaken(), 1);
  EXPECT_FALSE(p._parts[0]->activeSelf());
  EXPECT_TRUE(p._parts[1]->activeSelf());
  // The next part still has its full 20: the strike that broke the first one took nothing from it.
  EXPECT_EQ(p.partsHp()[1], 20);
  EXPECT_EQ(PositionsOf("Pickup"), (std::vector<Vector3>{Vector3(3, 6, 4), Vector3(3, 6, 4)}));

  p.GetResourcesToPlayer(10);
  p.GetResourcesToPlayer(10);  // exactly 0 breaks the part
  EXPECT_EQ(p.hitsTaken(), 2);
  EXPECT_FALSE(p._parts[1]->activeSelf());
  // Two pickups for each of the two broken parts.
  EXPECT_EQ(Pickups(), 4);

  engine.RunFor(3.1);
  EXPECT_EQ(Count("HitFx"), 0);  // each effect lives 3 s
}

TEST_F(ResourcePointTest, WoodDropsFromHigher) {
  ResourcePoint& p = AddPoint(ResourceType::Wood, Vector3{0}, 2);
  Begin();
  Touch(p);
  // One strike of 25 is more than the 20 hit points of a part, so the hit effect and the drop come
  // from the same call.
  p.GetResourcesToPlayer(25);
  EXPECT_EQ(PositionsOf("HitFx"), std::vector<Vector3>{Vector3(0, 4, 0)});
  EXPECT_EQ(PositionsOf("Pickup"), (std::vector<Vector3>{Vector3(0, 6, 0), Vector3(0, 6, 0)}));
}

TEST_F(ResourcePointTest, TheLastPartExhaustsThePointUntilItGrowsBack) {
  ResourcePoint& p = AddPoint(ResourceType::Crystal, Vector3{0}, 2);
  auto& group = scene->CreateObject("Crystals").AddComponent<CrystalsPointLobby>();
  p._crystalsPoint.Reset(&group);
  p._navigationObstacle.Reset(&p.gameObject().AddComponent<engine::NavMeshObstacle>());
  Begin();
  Touch(p);
  p.GetResourcesToPlayer(20);
  p.GetResourcesToPlayer(20);
  EXPECT_EQ(p.hitsTaken(), 2);
  EXPECT_FALSE(p._view->activeSelf());
  EXPECT_FALSE(p._collider->enabled());
  EXPECT_FALSE(p._navigationObstacle->enabled());
  // The probe has not moved; contact ends because the point switched its collider off.
  EXPECT_FALSE(p.isCollideWithPlayer());
  EXPECT_EQ(group.claimedCount(), 1);
  EXPECT_TRUE(p.IsCallPending("Reset"));
  p.GetResourcesToPlayer(20);  // exhausted: nothing happens
  EXPECT_EQ(Pickups(), 4);

  // The delay is 5 s, and no time has passed since the last strike: the point is still gone at 4.9
  // s and back at 5.0 s.
  engine.RunFor(4.9);
  EXPECT_FALSE(p._view->activeSelf());
  engine.RunFor(0.1);
  EXPECT_TRUE(p._view->activeSelf());
  EXPECT_TRUE(p._collider->enabled());
  EXPECT_TRUE(p._navigationObstacle->enabled());
  EXPECT_EQ(p.hitsTaken(), 0);
  EXPECT_EQ(p.partsHp(), (std::vector<int>{20, 20}));
  for (auto& part : p._parts) EXPECT_TRUE(part->activeSelf());
  EXPECT_LT(p._view->transform().localScale().x, 2.0f);  // growing from nothing
  // A quarter of a second is enough for the view to grow to its full scale of 2.
  engine.RunFor(0.25);
  EXPECT_EQ(p._view->transform().localScale(), Vector3(2.0f));
  // The probe inside counts again once the volume is back.
  EXPECT_TRUE(p.isCollideWithPlayer());
}

TEST_F(ResourcePointTest, WithoutResetDelayAPointStaysGone) {
  // Set before Begin; a delay of 0 means that no regrowth is scheduled at all, not that it happens
  // at once. Calling Reset by hand still brings the point back.
  pointConfig->resetDelay = 0.0f;
  ResourcePoint& p = AddPoint(ResourceType::Wheat, Vector3{0}, 1);
  Begin();
  Touch(p);
  p.GetResourcesToPlayer(100);
  EXPECT_FALSE(p.IsCallPending("Reset"));
  engine.RunFor(30);
  EXPECT_FALSE(p._view->activeSelf());
  p.Reset();
  EXPECT_TRUE(p._view->activeSelf());
}

TEST_F(ResourcePointTest, SavedProgressRestoresBrokenParts) {
  record().resourcesPointsPositions = {Vector3{5, 0, 5}};
  // Two recorded hits on a point of four parts: the first two come back broken and the third is
  // next, with full hit points.
  record().resourcesPointHitsTaken = {2};
  ResourcePoint& p = AddPoint(ResourceType::Stone, Vector3{5, 0, 5}, 4, true);
  Begin();
  EXPECT_EQ(p.hitsTaken(), 2);
  EXPECT_EQ(p.numberInGameData(), 0);
  const bool active[] = {false, false, true, true};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(p._parts[i]->activeSelf(), active[i]) << i;
  EXPECT_EQ(p.partsHp()[2], 20);
  EXPECT_TRUE(p._view->activeSelf());

  Touch(p);
  p.GetResourcesToPlayer(20);
  // The record is updated by the strike that breaks the part, without waiting for a save.
  EXPECT_EQ(record().resourcesPointHitsTaken, std::vector<int>{3});
  // The pickups start above the one part that still stood.
  EXPECT_EQ(PositionsOf("Pickup").front(), Vector3(5, 4, 5));
}

// The game saved while the point was gone: the next visit finds it gone, and it grows back
// after its delay as if it had just been harvested.
TEST_F(ResourcePointTest, APointSavedAsExhaustedGrowsBackOneDelayIntoTheVisit) {
  record().resourcesPointsPositions = {Vector3{1, 0, 1}};
  // As many hits as the point has parts, which makes it start exhausted, with its view and
  // collider off.
  record().resourcesPointHitsTaken = {3};
  ResourcePoint& p = AddPoint(ResourceType::Wood, Vector3{1, 0, 1}, 3, true);
  Begin();
  EXPECT_FALSE(p._view->activeSelf());
  EXPECT_FALSE(p._collider->enabled());
  // Together with the 0.3 s below this passes the delay by 0.2 s, so the test does not hang on the
  // exact frame of the regrowth.
  engine.RunFor(pointConfig->resetDelay - 0.1);
  EXPECT_FALSE(p._view->activeSelf()) << "not before its delay";
  engine.RunFor(0.3);
  EXPECT_TRUE(p._view->activeSelf());
  EXPECT_TRUE(p._collider->enabled());
  EXPECT_EQ(record().resourcesPointHitsTaken, std::vector<int>{0}) << "the record calls it whole again";
}

TEST_F(ResourcePointTest, AGrowBackIsRecordedSoTheNextVisitFindsThePointWhole) {
  ResourcePoint& p = AddPoint(ResourceType::Stone, Vector3{4, 0, 4}, 2, true);
  Begin();
  Touch(p);
  p.GetResourcesToPlayer(20);
  p.GetResourcesToPlayer(20);
  // Both parts are recorded as broken first, so the 0 after the regrowth is a real change.
  EXPECT_EQ(record().resourcesPointHitsTaken, std::vector<int>{2});
  engine.RunFor(5.1);
  ASSERT_TRUE(p._view->activeSelf());
  EXPECT_EQ(record().resourcesPointHitsTaken, std::vector<int>{0});
}

TEST_F(ResourcePointTest, SavedEntriesAreKeyedByExactPosition) {
  // The same position as the next point but another type: both share one entry, because the type
  // is not part of the key. The third point is 0.001 away and gets an entry of its own, and the
  // unsaved one gets none.
  ResourcePoint& a = AddPoint(ResourceType::Stone, Vector3{2, 0, 3}, 3, true);
  ResourcePoint& b = AddPoint(ResourceType::Wood, Vector3{2, 0, 3}, 3, true);
  ResourcePoint& c = AddPoint(ResourceType::Stone, Vector3{2.001f, 0, 3}, 3, true);
  ResourcePoint& unsaved = AddPoint(ResourceType::Stone, Vector3{9, 0, 9});
  Begin();
  EXPECT_EQ(a.numberInGameData(), b.numberInGameData());
  EXPECT_NE(c.numberInGameData(), a.numberInGameData());
  EXPECT_EQ(record().resourcesPointsPositions, (std::vector<Vector3>{{2, 0, 3}, {2.001f, 0, 3}}));
  EXPECT_EQ(record().resourcesPointHitsTaken, (std::vector<int>{0, 0}));
  Touch(unsaved);
  // Breaks a part of the unsaved point, and the record must not change.
  unsaved.GetResourcesToPlayer(20);
  EXPECT_EQ(record().resourcesPointHitsTaken, (std::vector<int>{0, 0}));
}

TEST_F(ResourcePointTest, OnlyTheHarvestTriggerCounts) {
  ResourcePoint& p = AddPoint(ResourceType::Stone, Vector3{0});
  Begin();
  GameObject& body = scene->CreateObject("Body");
  // Stands inside the point just as the probe will, but its tag is not the one the point looks
  // for.
  body.SetTag("Player");
  body.AddComponent<engine::SphereCollider>().SetRadius(0.3f);
  engine.Frame();
  EXPECT_FALSE(p.isCollideWithPlayer());
  Touch(p);
  EXPECT_TRUE(p.isCollideWithPlayer());
  // The point also reports the contact to the character, which keeps its own list; that list must
  // be cleared when the probe leaves.
  ASSERT_EQ(character->collidingResources().size(), 1u);
  scene->Find("Probe")->transform().SetPosition(Vector3{10, 0, 0});
  engine.Frame();
  EXPECT_FALSE(p.isCollideWithPlayer());
  EXPECT_TRUE(character->collidingResources().empty());
}

TEST_F(ResourcePointTest, ToolsReadTheirLevelFromTheRecord) {
  Begin();
  CharacterTool& pickaxe = *character->characterTools()[1];
  ASSERT_EQ(pickaxe.toolType, CharacterToolType::Pickaxe);
  EXPECT_EQ(pickaxe.level(), 1);
  EXPECT_EQ(pickaxe.damage(), 15);
  // The level is 1 plus the upgrades in the record, so two upgrades give level 3. Damage rises by
  // 5 for each, from 15 to 25, and the counts of the other two tools stay at 0.
  pickaxe.Upgrade();
  pickaxe.Upgrade();
  EXPECT_EQ(record().toolsUpgradesCount, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(pickaxe.level(), 3);
  EXPECT_EQ(pickaxe.damage(), 25);
}

}  // namespace
