/*
 * Runs boss abilities inside a small raid and judges them by what they change: road speed, hit
 * points, wave counts, freezes and use counters. A test sets the ability up on the boss template,
 * spawns the boss from it, then advances the engine past the moments of interest. Later reads go
 * through the spawned boss's own component, because the template's one takes no part in the fight.
 * Charge, shield, summon, heal and freeze are driven by time, while the split is driven by the
 * killing hit.
 */
#include <algorithm>

#include "Scripts/Raid/BossCharge.h"
#include "Scripts/Raid/BossFreeze.h"
#include "Scripts/Raid/BossHeal.h"
#include "Scripts/Raid/BossShield.h"
#include "Scripts/Raid/BossSplit.h"
#include "Scripts/Raid/BossSummon.h"
#include "Scripts/Raid/Freezable.h"
#include "engine/content/Instantiate.h"
#include "support/GameFixture.h"
#include "support/RaidScene.h"

namespace {

using engine::Vector3;

/// Something to freeze, where the test puts it.
class FakeTower : public Freezable {
 public:
  float frozenFor = 0.0f;
  int freezes = 0;
  void Freeze(float seconds) override {
    frozenFor = seconds;
    ++freezes;
  }
  // Counts freezes and never thaws, so one freeze keeps the tower frozen for the rest of the test,
  // whatever duration it was given.
  bool isFrozen() const override { return freezes > 0; }
};

/// The raid's straight road with one boss (100 hit points, 1 unit a second) spawned by hand
/// into wave 0, which counts that boss alone; the wave timeline waits far in the future. The
/// ability under test goes onto the boss template before the spawn.
// The ability set up on the template is the template's; the spawned boss carries its copy.
class BossAbilityTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    raid.wavesConfig->delayBetweenWaves = 1000.0f;
    // At one unit a second the distance walked equals the seconds walked, so expected distances
    // can be read straight off the run times. Grunts get the same speed and cannot catch up with a
    // walking boss.
    raid.bossConfig->movementSpeed = 1.0f;
    raid.enemyConfig->movementSpeed = 1.0f;
  }
  // Fill in the returned component before calling SpawnBoss; values set on it afterwards do not
  // reach the boss already spawned.
  template <class A>
  A& Ability() {
    return raid.bossTemplate->root().AddComponent<A>();
  }
  // The raid is built first because the clone needs its spawner position and its wave 0. The frame
  // at the end lets the boss start on the road before the test begins timing.
  Boss& SpawnBoss() {
    raid.Build(engine, {raid.WaveOf({1})});
    Boss& b = engine::InstantiateAs<Boss>(*raid.bossTemplate, raid.spawner->transform().position(),
                                          engine::Quat::identity);
    b.Move(true, 0);
    engine.Frame();
    return b;
  }
  /// A grunt standing still at `at` (off any wave count: the tests read its hit points only).
  Enemy& StandingGrunt(Vector3 at) {
    Enemy& e = engine::InstantiateAs<Enemy>(*raid.enemyTemplate, at, engine::Quat::identity);
    engine.Frame();
    e.Stop();
    // Placed again after the frame and the stop, so the grunt ends up exactly at `at` even if its
    // first frame moved it.
    e.transform().SetPosition(at);
    return e;
  }
  engine::PathFollower& Follower(Enemy& e) { return *e.GetComponent<engine::PathFollower>(); }
  std::vector<Enemy*> Others(Boss& boss) {
    std::vector<Enemy*> out = RaidScene::Enemies(engine);
    out.erase(std::remove(out.begin(), out.end(), &boss), out.end());
    return out;
  }

  RaidScene raid;
};

TEST_F(BossAbilityTest, ChargeRunsAtTheMultipliedSpeedForItsDurationThenWalksAgain) {
  BossCharge& c = Ability<BossCharge>();
  c._firstDelay = 0.5f;
  c._interval = 100.0f;
  c._speedMultiplier = 3.0f;
  c._duration = 1.0f;
  Boss& boss = SpawnBoss();
  // The charge should last from about 0.5 s to 1.5 s. The checks fall at 0.4 s (walking), 0.6 s to
  // 1.1 s (0.5 s at 3 units a second gives 1.5 units) and 1.7 s (walking again). The interval of
  // 100 keeps a second charge out of the way.
  engine.RunFor(0.4);
  EXPECT_FLOAT_EQ(Follower(boss).speed, 1.0f);
  engine.RunFor(0.2);
  EXPECT_FLOAT_EQ(Follower(boss).speed, 3.0f);
  const float at = Follower(boss).distanceTravelled;
  engine.RunFor(0.5);
  EXPECT_NEAR(Follower(boss).distanceTravelled - at, 1.5f, 0.1f) << "three units a second";
  engine.RunFor(0.6);
  EXPECT_FLOAT_EQ(Follower(boss).speed, 1.0f) << "back to its own speed after the second";
  EXPECT_EQ(boss.GetComponent<BossCharge>()->uses(), 1);
}

TEST_F(BossAbilityTest, ChargeWaitsForTheNextTurnWhileTheBossIsOffTheRoad) {
  BossCharge& c = Ability<BossCharge>();
  c._firstDelay = 0.5f;
  c._interval = 1.0f;
  Boss& boss = SpawnBoss();
  boss.Stop();  // held in a duel
  // The turn at 0.5 s passes while the boss stands and is not counted as a use. The next is due at
  // 1.5 s, so running on to 1.6 s catches exactly one.
  engine.RunFor(1.0);
  EXPECT_EQ(boss.GetComponent<BossCharge>()->uses(), 0);
  EXPECT_FALSE(Follower(boss).enabled());
  boss.Move(false, 0);
  engine.RunFor(0.6);
  EXPECT_EQ(boss.GetComponent<BossCharge>()->uses(), 1) << "the next turn finds it walking";
}

TEST_F(BossAbilityTest, ATimedAbilityStopsAfterItsLastAllowedUse) {
  BossCharge& c = Ability<BossCharge>();
  c._firstDelay = 0.2f;
  c._interval = 0.5f;
  c._duration = 0.1f;
  c._maxUses = 2;
  Boss& boss = SpawnBoss();
  // Three seconds leave room for well over two turns half a second apart, so it is the limit that
  // holds the count at 2.
  engine.RunFor(3.0);
  EXPECT_EQ(boss.GetComponent<BossCharge>()->uses(), 2);
}

TEST_F(BossAbilityTest, AShieldTurnsEveryHitAsideWhileItHoldsAndShowsItself) {
  BossShield& s = Ability<BossShield>();
  s._firstDelay = 0.5f;
  s._interval = 5.0f;
  s._duration = 1.0f;
  // The view hangs under the template's root so that the spawned boss gets one of its own, which
  // is looked up by name below. It starts inactive, so seeing it active later is the shield's
  // doing.
  auto& view = raid.bossTemplate->holder().CreateObject("Shield", &raid.bossTemplate->root().transform());
  view.SetActive(false);
  s._shieldView.Reset(&view);
  Boss& boss = SpawnBoss();
  auto& shown = *boss.transform().Find("Shield");
  boss.TakeDamage(10);
  EXPECT_EQ(boss.hp(), 90);
  engine.RunFor(0.6);
  EXPECT_TRUE(shown.gameObject().activeSelf());
  boss.TakeDamage(10);
  // With 90 hit points left, 95 would kill the boss if the shield let it through.
  boss.TakeDamage(95);
  EXPECT_EQ(boss.hp(), 90) << "both hits turned aside, the killing one too";
  EXPECT_EQ(boss.GetComponent<BossShield>()->blocked(), 2);
  engine.RunFor(1.0);
  EXPECT_FALSE(shown.gameObject().activeSelf());
  boss.TakeDamage(10);
  EXPECT_EQ(boss.hp(), 80) << "the shield is down";
}

TEST_F(BossAbilityTest, SummonedEnemiesWalkBehindTheBossAndHoldItsWaveOpen) {
  BossSummon& s = Ability<BossSummon>();
  // Three seconds of walking put the boss about 3 units down the road, which leaves space for
  // minions behind it that are still past the start.
  s._firstDelay = 3.0f;
  s._interval = 100.0f;
  s._minion.Reset(raid.enemyTemplate.get());
  s._count = 2;
  Boss& boss = SpawnBoss();
  engine.RunFor(3.1);
  std::vector<Enemy*> minions = Others(boss);
  ASSERT_EQ(minions.size(), 2u);
  EXPECT_EQ(raid.raid->enemiesInWavesCount()[0], 3) << "the boss and its two";
  engine.Frame();
  for (Enemy* m : minions) {
    EXPECT_EQ(m->waveNumber(), 0);
    EXPECT_TRUE(Follower(*m).enabled()) << "walking";
    EXPECT_LT(Follower(*m).distanceTravelled, Follower(boss).distanceTravelled) << "behind the boss";
    EXPECT_GT(Follower(*m).distanceTravelled, 0.0f) << "not sent back to the road's start";
  }
  // Far more than the boss's 100 hit points. Its death leaves the two minions counted in wave 0,
  // so the level cannot be won until they die too.
  boss.TakeDamage(1000);
  engine.Frame();
  EXPECT_FALSE(raid.gm->isLevelWin) << "its summons still walk";
  RaidScene::KillAll(engine);
  engine.Frame();
  EXPECT_TRUE(raid.gm->isLevelWin);
}

TEST_F(BossAbilityTest, HealMendsHurtEnemiesInReachUpToFullButNeitherFarOnesNorItself) {
  BossHeal& h = Ability<BossHeal>();
  h._firstDelay = 0.5f;
  h._interval = 100.0f;
  h._radius = 4.0f;
  h._share = 0.3f;  // 3 of a grunt's 10
  Boss& boss = SpawnBoss();
  const Vector3 here = boss.transform().position();
  Enemy& near = StandingGrunt(here + Vector3{2.0f, 0, 0});
  Enemy& scratched = StandingGrunt(here + Vector3{0, 0, 2.0f});
  Enemy& far = StandingGrunt(here + Vector3{9.0f, 0, 0});
  // Grunts have 10 hit points. The near one drops to 4 and is healed by 3 to 7; the scratched one
  // drops to 9 and would reach 12, but is capped at 10; the far one stays at 4.
  near.TakeDamage(6);
  scratched.TakeDamage(1);
  far.TakeDamage(6);
  boss.TakeDamage(50);
  boss.Stop();  // keeps the distances as placed
  engine.RunFor(0.6);
  EXPECT_EQ(near.hp(), 7);
  EXPECT_EQ(scratched.hp(), 10) << "never above full";
  EXPECT_EQ(far.hp(), 4) << "out of reach";
  EXPECT_EQ(boss.hp(), 50) << "not itself";
  EXPECT_EQ(boss.GetComponent<BossHeal>()->uses(), 1);
}

TEST_F(BossAbilityTest, FreezeTakesTheNearestWorkingTowerInReach) {
  BossFreeze& f = Ability<BossFreeze>();
  f._firstDelay = 0.5f;
  f._interval = 1.0f;
  f._radius = 6.0f;
  f._duration = 3.0f;
  Boss& boss = SpawnBoss();
  boss.Stop();
  const Vector3 here = boss.transform().position();
  auto tower = [&](const char* name, Vector3 at) -> FakeTower& {
    auto& go = engine.activeScene().CreateObject(name);
    go.transform().SetPosition(here + at);
    return go.AddComponent<FakeTower>();
  };
  // The tower out of reach is created first and the nearest last, so picking by creation order
  // would fail the test.
  FakeTower& far = tower("Far", {8.0f, 0, 0});
  FakeTower& second = tower("Second", {0, 0, 5.0f});
  FakeTower& nearest = tower("Nearest", {3.0f, 0, 0});
  engine.RunFor(0.6);
  EXPECT_EQ(nearest.freezes, 1);
  EXPECT_FLOAT_EQ(nearest.frozenFor, 3.0f);
  EXPECT_EQ(second.freezes, 0);
  engine.RunFor(1.0);
  EXPECT_EQ(second.freezes, 1) << "the nearest is frozen already: the next one in reach";
  // The third turn, at about 2.5 s, finds both towers within 6 units frozen and the last one 8
  // units away. A turn without a target does not count, so uses stay at 2.
  engine.RunFor(1.0);
  EXPECT_EQ(far.freezes, 0) << "out of reach, and nothing else left to freeze";
  EXPECT_EQ(boss.GetComponent<BossFreeze>()->uses(), 2);
}

TEST_F(BossAbilityTest, KilledItSplitsIntoItsWaveWithoutClearingItInBetween) {
  BossSplit& s = Ability<BossSplit>();
  s._splitInto.Reset(raid.enemyTemplate.get());
  s._count = 2;
  Boss& boss = SpawnBoss();
  engine.RunFor(2.0);
  boss.TakeDamage(40);
  EXPECT_TRUE(Others(boss).empty()) << "only the killing hit splits it";
  boss.TakeDamage(60);
  // Read before another frame runs: the count goes from 1 to 3 as the two join, then to 2 as the
  // boss leaves. Were the boss to leave first, the wave would touch 0 and could count as cleared.
  EXPECT_EQ(raid.raid->enemiesInWavesCount()[0], 2) << "two joined before the boss left";
  engine.Frame();
  EXPECT_FALSE(raid.gm->isLevelWin);
  std::vector<Enemy*> halves = RaidScene::Enemies(engine);
  ASSERT_EQ(halves.size(), 2u);
  for (Enemy* h : halves) EXPECT_NEAR(h->transform().position().z, 1.0f, 1.3f) << "where the boss fell";
  RaidScene::KillAll(engine);
  engine.Frame();
  EXPECT_TRUE(raid.gm->isLevelWin);
}

TEST_F(BossAbilityTest, ABossThatBlowsUpAtTheCastleDoesNotSplit) {
  raid.bossConfig->movementSpeed = 20.0f;
  // The split is given something to spawn, so an empty road at the end means it did not happen.
  // The castle's lost hit points show that the boss got there and did not just vanish.
  Ability<BossSplit>()._splitInto.Reset(raid.enemyTemplate.get());
  SpawnBoss();
  const int castleHp = raid.castle->hp();
  engine.RunFor(4.0);
  EXPECT_TRUE(RaidScene::Enemies(engine).empty());
  EXPECT_LT(raid.castle->hp(), castleHp) << "it reached the castle";
}

}  // namespace
