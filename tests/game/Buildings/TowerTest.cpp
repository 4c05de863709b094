/*
 * Takes one tower through sale, targeting, cooldown, exhaustion, refill and frost in a raid scene
 * built in code. RecordingTower replaces the two attack hooks with a log, so the base class still
 * picks targets, times shots and spends endurance while no enemy is hurt by them. Most tests get a
 * running tower from Bought, then move enemies or the player, let the engine run for a measured
 * time and compare the log, the endurance and the parts AddTower handed back. Timings are summed
 * from the configured cooldown and the attempt interval, so a changed run length shifts the checks
 * after it.
 */
#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/Buildings/BattleWorld.h"

namespace {

using engine::Vector3;

// The zone and refill spots repeat the layout of AddTower, 8 units to either side along X. Moving
// the tower means moving them as well.
const Vector3 kTowerAt{0.0f, 0.0f, 0.0f};
const Vector3 kZoneAt{-8.0f, 0.0f, 0.0f};
const Vector3 kRefillAt{8.0f, 0.0f, 0.0f};
const Vector3 kAway{0.0f, 0.0f, -200.0f};

/// A tower that records what it was told to attack.
class RecordingTower : public Tower {
 public:
  // One entry per attack, holding its targets in the order the tower passed them. The raw pointers
  // serve only for comparison, as an enemy may be destroyed while its entry remains.
  std::vector<std::vector<Enemy*>> attacks;
  int specials = 0;

 protected:
  void Attack(std::vector<engine::Ref<Enemy>> list) override {
    std::vector<Enemy*> raw;
    for (auto& e : list) raw.push_back(e.get());
    attacks.push_back(raw);
  }
  void SpecialAttack() override { ++specials; }
};

class TowerTest : public BattleWorld {
 protected:
  /// A tower at level `level` with the given evolution levels, bought and running.
  RecordingTower& Bought(int level, std::vector<int> evolutionLevels = {10, 20}, int stages = 3) {
    // The level and evolution levels are in place before the scene starts, so the tower finds them
    // whenever it first reads them.
    SaveLoadManager::Record().battleBuildingsLevels[0] = level;
    buildingConfig->evolutionLevels = std::move(evolutionLevels);
    BuildRaid();
    RecordingTower& t = AddTower<RecordingTower>(kTowerAt, &parts, stages);
    Begin();
    Buy(parts.zone, kZoneAt, towerConfig->cost);
    return t;
  }
  TowerParts parts;
};

// The stage is the number of evolution levels at or below the tower's level. With {10, 20}, level
// 9 gives 0, level 10 gives 1 and level 20 gives 2; {5, 5} at level 5 counts both entries, and an
// empty list gives 0.
TEST_F(TowerTest, TheStageCountsTheEvolutionLevelsReached) {
  struct Case {
    int level;
    std::vector<int> evolutionLevels;
    int stage;
  } cases[] = {
      {1, {10, 20}, 0},  {9, {10, 20}, 0},  {10, {10, 20}, 1}, {15, {10, 20}, 1}, {19, {10, 20}, 1},
      {20, {10, 20}, 2}, {25, {10, 20}, 2}, {5, {5, 5}, 2},    {3, {}, 0},        {4, {1, 2, 3}, 3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.level);
    // AddTower fills the struct without clearing it, so parts of the previous case are dropped
    // first.
    parts = {};
    // Four looks, because the last case reaches stage 3.
    RecordingTower& t = Bought(c.level, c.evolutionLevels, 4);
    EXPECT_EQ(t.evolutionLevel(), c.stage);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parts.looks[static_cast<size_t>(i)]->activeSelf(), i == c.stage);
  }
}

// Built by hand instead of through Bought, since the state before the purchase is checked too.
TEST_F(TowerTest, ForSaleUntilBoughtThenArmedWithFullEndurance) {
  SaveLoadManager::Record().battleBuildingsLevels[0] = 1;
  buildingConfig->evolutionLevels = {10, 20};
  BuildRaid();
  RecordingTower& t = AddTower<RecordingTower>(kTowerAt, &parts);
  Begin();
  EXPECT_FALSE(parts.body->activeSelf());
  EXPECT_TRUE(parts.zone.zone->gameObject().activeSelf());
  EXPECT_EQ(parts.zone.zone->resourcesToUnlock, towerConfig->cost);
  EXPECT_FALSE(parts.bar.view->gameObject().activeSelf());
  EXPECT_EQ(parts.destroyFx->transform().parent(), nullptr) << "the effect outlives the hidden tower";
  Buy(parts.zone, kZoneAt, towerConfig->cost);
  EXPECT_TRUE(parts.body->activeSelf());
  EXPECT_TRUE(parts.bar.view->gameObject().activeSelf());
  EXPECT_EQ(t.endurance(), towerConfig->endurance);
  EXPECT_FLOAT_EQ(parts.bar.hpBar->startHp, static_cast<float>(towerConfig->endurance));
  EXPECT_EQ(parts.bar.counter->text, std::to_string(towerConfig->endurance));
  EXPECT_TRUE(t.canAttack());
}

// An enemy that dies or is hidden in range sends the tower no exit: whatever the stage, the
// tower must not fire, nor spend endurance, at what is left in its list.
TEST_F(TowerTest, AnEnemyGoneInRangeIsNeitherAttackedNorPaidFor) {
  enum class Gone { kDestroyed, kKilled, kHidden };
  struct Case {
    const char* name;
    Gone how;
  } ways[] = {{"destroyed", Gone::kDestroyed}, {"killed", Gone::kKilled}, {"hidden", Gone::kHidden}};
  // Stages 0 and 1 fire through Attack and stage 2 through SpecialAttack, so both paths meet each
  // kind of gone enemy.
  for (int stage : {0, 1, 2}) {
    for (auto& way : ways) {
      SCOPED_TRACE(testing::Message() << "stage " << stage << ", " << way.name);
      parts = {};
      RecordingTower& t = Bought(stage == 0 ? 1 : stage == 1 ? 10 : 20);
      Enemy& e = AddEnemy(kTowerAt + Vector3{0, 0, 2}, 5);
      engine.Frame();
      // One frame is enough for the enemy to enter the list; it has to be there before it goes, or
      // the test would prove nothing.
      ASSERT_EQ(t.collideEnemies().size(), 1u);
      switch (way.how) {
        case Gone::kDestroyed:
          engine::DestroyImmediate(e.gameObject());
          break;
        case Gone::kKilled:
          // Exactly the enemy's 5 hit points, so it dies from this one hit.
          e.TakeDamage(5);
          break;
        case Gone::kHidden:
          e.gameObject().SetActive(false);
          break;
      }
      engine.RunFor(0.3);
      EXPECT_TRUE(t.attacks.empty());
      EXPECT_EQ(t.specials, 0);
      EXPECT_TRUE(t.canAttack()) << "the tower stays ready";
      EXPECT_EQ(t.endurance(), towerConfig->endurance) << "nothing spent";
      EXPECT_TRUE(t.collideEnemies().empty()) << "the gone entry is dropped";
    }
  }
}

TEST_F(TowerTest, TheSpecialStageFiresOnALiveEnemyInRange) {
  RecordingTower& t = Bought(20);
  AddEnemy(kTowerAt + Vector3{0, 0, 2});
  // The first attempt comes one interval after the enemy enters; the extra 0.02 s absorbs frame
  // rounding.
  engine.RunFor(Tower::kAttemptInterval + 0.02);
  EXPECT_EQ(t.specials, 1);
  EXPECT_FALSE(t.canAttack());
  EXPECT_EQ(t.endurance(), towerConfig->endurance - towerConfig->enduranceStepPerShot);
}

// Level 4 with {1, 2, 3} is stage 3, one past the special stage. Neither hook is called there, and
// no endurance is spent.
TEST_F(TowerTest, NoAttackAboveTheSpecialStage) {
  RecordingTower& t = Bought(4, {1, 2, 3}, 4);
  ASSERT_EQ(t.evolutionLevel(), 3);
  AddEnemy(kTowerAt + Vector3{0, 0, 2});
  engine.RunFor(3.0);
  EXPECT_TRUE(t.attacks.empty());
  EXPECT_EQ(t.specials, 0);
  EXPECT_EQ(t.endurance(), towerConfig->endurance);
}

TEST_F(TowerTest, TargetsByStageAndTheCooldownBetweenAttacks) {
  RecordingTower& t = Bought(10);  // stage 1: up to three targets
  std::vector<Enemy*> e;
  // At 1, 2, 3 and 4 units all four are within the range of 6, so the fourth is left out by the
  // limit of three and not by distance.
  for (int i = 0; i < 4; ++i) e.push_back(&AddEnemy(kTowerAt + Vector3{0, 0, 1.0f + static_cast<float>(i)}));
  engine.RunFor(Tower::kAttemptInterval + 0.02);
  ASSERT_EQ(t.attacks.size(), 1u) << "the first attempt after an entry";
  EXPECT_EQ(t.attacks[0], (std::vector<Enemy*>{e[0], e[1], e[2]})) << "the first three, in entry order";
  // Ends about 0.13 s before the cooldown does; the 0.3 s run after it ends about 0.17 s past it.
  engine.RunFor(towerConfig->shootCooldown - 0.15);
  EXPECT_EQ(t.attacks.size(), 1u);
  engine.RunFor(0.3);
  EXPECT_EQ(t.attacks.size(), 2u) << "again once the cooldown has passed";
}

TEST_F(TowerTest, AnEnemyThatLeavesAndComesBackJoinsTheEndOfTheList) {
  RecordingTower& t = Bought(1);
  // With 100 s between shots the tower fires at most once here, which keeps exhaustion out of the
  // list checks.
  towerConfig->shootCooldown = 100.0f;
  Enemy& a = AddEnemy(kTowerAt + Vector3{0, 0, 2});
  engine.Frame();
  Enemy& b = AddEnemy(kTowerAt + Vector3{0, 0, 3});
  engine.Frame();
  EXPECT_EQ(t.collideEnemies().front().get(), &a);
  a.transform().SetPosition({0, 0, 30});
  engine.Frame();
  EXPECT_EQ(t.collideEnemies().size(), 1u) << "gone from the list once out of range";
  a.transform().SetPosition({0, 0, 2});
  engine.Frame();
  ASSERT_EQ(t.collideEnemies().size(), 2u);
  EXPECT_EQ(t.collideEnemies()[0].get(), &b);
  EXPECT_EQ(t.collideEnemies()[1].get(), &a);
}

TEST_F(TowerTest, ExhaustionAtExactlyZeroPutsTheTowerBackOnSale) {
  // Set before the purchase, which fills the tower from the config. At one point a shot, two shots
  // empty it.
  towerConfig->endurance = 2;
  towerConfig->shootCooldown = 0.3f;
  RecordingTower& t = Bought(1);
  AddEnemy(kTowerAt + Vector3{0, 0, 2});
  engine.RunFor(Tower::kAttemptInterval + 0.02);
  EXPECT_EQ(t.endurance(), 1);
  EXPECT_TRUE(parts.body->activeSelf());
  engine.RunFor(0.45);
  EXPECT_EQ(t.attacks.size(), 2u);
  EXPECT_EQ(t.endurance(), 0);
  EXPECT_FALSE(parts.body->activeSelf()) << "exhausted at 0 at once";
  EXPECT_FALSE(parts.bar.view->gameObject().activeSelf());
  EXPECT_TRUE(parts.destroyFx->isPlaying());
  EXPECT_TRUE(parts.zone.zone->gameObject().activeSelf());
  EXPECT_EQ(parts.zone.zone->resourcesToUnlock, towerConfig->cost) << "the full cost again";
  EXPECT_FALSE(t.canAttack());

  // Bought again: full endurance, the same stage, and the enemy still in range is a target.
  Buy(parts.zone, kZoneAt, towerConfig->cost);
  // The enemy never left, so the tower has already fired once by the time Buy returns. That is the
  // third entry in a log that outlives the exhaustion.
  EXPECT_EQ(t.endurance(), towerConfig->endurance - 1);
  EXPECT_EQ(t.attacks.size(), 3u);
  EXPECT_EQ(t.collideEnemies().size(), 1u) << "re-entered once, not counted twice";
}

TEST_F(TowerTest, ANegativeStepRaisesTheEnduranceAndNeverExhausts) {
  towerConfig->enduranceStepPerShot = -1;
  towerConfig->shootCooldown = 0.2f;
  RecordingTower& t = Bought(1);
  AddEnemy(kTowerAt + Vector3{0, 0, 2});
  engine.RunFor(3.0);
  EXPECT_GT(t.attacks.size(), 8u);
  // Spending a step of -1 adds a point, so the endurance is the full value plus one per shot and
  // is not capped at full.
  EXPECT_EQ(t.endurance(), towerConfig->endurance + static_cast<int>(t.attacks.size()));
  EXPECT_TRUE(parts.body->activeSelf());
}

TEST_F(TowerTest, ARefillWhileFullTakesOneResourceOverFull) {
  RecordingTower& t = Bought(1);
  Carry(ResourceType::Wood, 5);
  WalkTo(kRefillAt);
  engine.RunFor(1.0);
  EXPECT_EQ(t.endurance(), towerConfig->endurance + 1);
  EXPECT_EQ(Carried(ResourceType::Wood), 4) << "one resource, then the receiver stops";
}

TEST_F(TowerTest, ARefillReachingFullRestartsTheCooldown) {
  // Long enough to tell a restarted cooldown from the one begun by the attack.
  towerConfig->shootCooldown = 2.0f;
  RecordingTower& t = Bought(1);
  Enemy& e = AddEnemy(kTowerAt + Vector3{0, 0, 2});
  engine.RunFor(Tower::kAttemptInterval + 0.02);
  ASSERT_EQ(t.attacks.size(), 1u);
  ASSERT_EQ(t.endurance(), towerConfig->endurance - 1);
  // With no target the tower stays ready once the cooldown ends, so the loop below can see
  // canAttack turn true.
  e.transform().SetPosition({0, 0, 30});  // out of range while the refill goes on
  engine.RunFor(1.0);
  Carry(ResourceType::Wood, 1);
  WalkTo(kRefillAt);
  // Taken as the player steps on the pad, one receiver interval of 0.1 s before the wood arrives.
  const double refilledAt = engine::Time::time();
  engine.RunFor(0.15);  // the receiver's interval, then the view refresh
  EXPECT_EQ(t.endurance(), towerConfig->endurance);
  EXPECT_EQ(parts.bar.counter->text, std::to_string(towerConfig->endurance))
      << "the counter shows the bar's value";
  EXPECT_FLOAT_EQ(parts.bar.fill->fillAmount, 1.0f) << "reset to full";
  WalkTo(kAway);
  // Without the restart the cooldown would end 2 s after the attack, 1 s from now.
  while (!t.canAttack() && engine::Time::time() - refilledAt < 5.0) engine.Frame();
  // The wood lands at 0.1 s and restarts the 2 s cooldown, so the tower is ready at about 2.1 s.
  // The loop's 5 s limit makes a tower that stays unready fail here instead of hanging.
  EXPECT_NEAR(engine::Time::time() - refilledAt, 0.1 + towerConfig->shootCooldown, 0.05);
}

TEST_F(TowerTest, AFrozenTowerHoldsItsFireUntilItThawsAndAReFreezeRestartsTheCount) {
  RecordingTower& t = Bought(1);
  t.Freeze(1.0f);
  AddEnemy(kTowerAt + Vector3{0, 0, 1.0f});
  engine.RunFor(0.6);
  EXPECT_TRUE(t.isFrozen());
  t.Freeze(1.0f);  // a second frost before the first thaws
  // At 1.4 s the first frost alone would have ended 0.4 s ago and left time for a shot, so an
  // empty log shows that the second one restarted the count.
  engine.RunFor(0.8);
  EXPECT_TRUE(t.attacks.empty()) << "1.4 s in: the second frost holds until 1.6 s";
  const int endurance = t.endurance();
  engine.RunFor(0.3);
  EXPECT_FALSE(t.isFrozen());
  EXPECT_EQ(t.attacks.size(), 1u) << "the first attempt after the thaw";
  EXPECT_LT(t.endurance(), endurance) << "a frozen tower spent no endurance meanwhile";
}

TEST_F(TowerTest, APlayerStayingInTheRingOfAFullTowerRefillsItAsSoonAsItHasRoom) {
  towerConfig->shootCooldown = 0.5f;
  RecordingTower& t = Bought(1);
  const int full = towerConfig->endurance;
  // One wood goes into the point over full, which leaves 20 for the shots.
  Carry(ResourceType::Wood, 21);
  WalkTo(kRefillAt);
  engine.RunFor(1.0);
  ASSERT_EQ(t.endurance(), full + 1) << "one over full, then the run stops";
  ASSERT_TRUE(parts.refill->characterInside());

  // The tower shoots while the player stands still: every shot that leaves room is paid back.
  AddEnemy(kTowerAt + Vector3{0, 0, 2});
  int lowest = t.endurance();
  const double until = engine::Time::time() + 3.0;
  while (engine::Time::time() < until) {
    engine.Frame();
    lowest = std::min(lowest, t.endurance());
  }
  const int shots = static_cast<int>(t.attacks.size());
  // Each refill back to full restarts the 0.5 s cooldown, so shots come somewhat further apart
  // than that.
  ASSERT_GE(shots, 5);
  EXPECT_GE(lowest, full - 1) << "refilled within one portion of each shot";
  EXPECT_TRUE(parts.body->activeSelf()) << "never spent under a player carrying wood";
  // The first shot only uses up the point over full and needs no wood. Six shots would cost five
  // wood and leave 15.
  EXPECT_EQ(Carried(ResourceType::Wood), 20 - (shots - 1)) << "one wood per shot after the first";

  // Gone from the ring, the player pays nothing more.
  WalkTo(kAway);
  const int wood = Carried(ResourceType::Wood);
  // More than two cooldowns, so at least one shot goes unpaid and the endurance ends below full.
  engine.RunFor(1.2);
  EXPECT_EQ(Carried(ResourceType::Wood), wood);
  ASSERT_LT(t.endurance(), full);
  ASSERT_GT(t.endurance(), 0);
  // Once the bar has come to rest, its counter reads the value the bar shows.
  engine::DestroyImmediate(enemies.back()->gameObject());
  engine.RunFor(0.5);
  EXPECT_EQ(parts.bar.counter->text, std::to_string(t.endurance()));
  EXPECT_NEAR(parts.bar.fill->fillAmount, static_cast<float>(t.endurance()) / static_cast<float>(full),
              1e-4f);
}

}  // namespace
