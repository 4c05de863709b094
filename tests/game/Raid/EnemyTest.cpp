#include "Scripts/Buildings/Unit.h"
#include "Scripts/Raid/HitFlash.h"
#include "engine/content/Instantiate.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "support/GameFixture.h"
#include "support/RaidScene.h"

namespace {

/// One enemy walking the raid's straight road, spawned by hand (the wave timeline keeps
/// counting down a wave far in the future).
class EnemyTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Has to be set before Spawn builds the raid. The runs here last seconds, so no enemy of the
    // timeline can join the clone and disturb the counts.
    raid.wavesConfig->delayBetweenWaves = 1000.0f;
  }
  /// Builds the raid with one wave of `waveEnemies` and clones one enemy into wave 0.
  Enemy& Spawn(int levelNumber = 1, bool boss = false, int waveEnemies = 2) {
    // Written before the build and the clone, because the enemy's level, hit points and damage
    // follow from it.
    SaveLoadManager::Record().levelNumber = levelNumber;
    // The wave counter starts at `waveEnemies` although only one enemy exists. With 2, removing
    // the clone leaves 1, so the raid is not won and a double removal would show as 0.
    raid.Build(engine, {raid.WaveOf({waveEnemies})});
    auto& t = boss ? *raid.bossTemplate : *raid.enemyTemplate;
    Enemy& e = engine::InstantiateAs<Enemy>(t, raid.spawner->transform().position(), engine::Quat::identity);
    e.Move(true, 0);
    // One frame passes before the test sees the enemy. The returned reference is good only while
    // the enemy lives; tests that outlast it watch an engine::Ref instead.
    engine.Frame();
    return e;
  }
  engine::PathFollower& Follower(Enemy& e) { return *e.GetComponent<engine::PathFollower>(); }
  // The animator sits on the enemy's first child, so the template's child order matters here.
  engine::Animator& AnimatorOf(Enemy& e) {
    return *e.transform().GetChild(0).gameObject().GetComponent<engine::Animator>();
  }
  Unit& MakeUnit(engine::Vector3 at) {
    auto& go = engine.activeScene().CreateObject("Unit");
    go.transform().SetPosition(at);
    Unit& unit = go.AddComponent<Unit>();
    unit.Initialize(50, 10.0f, 1, 0, &unit.transform());  // already at its post
    return unit;
  }

  RaidScene raid;
};

TEST_F(EnemyTest, LevelHitPointsAndDamageGrowWithTheLevelNumber) {
  // Default enemy numbers: 10 hit points and 10 damage, plus 5 of each per enemy level.
  struct Case {
    // Worked row: level number 9 gives enemy level 1, so 10 + 5 * 1 = 15. Level number 55 expects
    // 10, not 55 / 5 = 11, so plain division by five does not fit every row.
    int levelNumber, level, hp, damage;
  } cases[] = {{1, 0, 10, 10}, {4, 0, 10, 10}, {5, 1, 15, 15}, {9, 1, 15, 15}, {55, 10, 60, 60}};
  for (const Case& c : cases) {
    Enemy& e = Spawn(c.levelNumber);
    EXPECT_EQ(e.level(), c.level) << "level number " << c.levelNumber;
    EXPECT_EQ(e.hp(), c.hp) << "level number " << c.levelNumber;
    EXPECT_EQ(e.damage(), c.damage) << "level number " << c.levelNumber;
  }
}

TEST_F(EnemyTest, AHitFlashesTheFigureShowsItsBarAndIceTintsItForLonger) {
  Enemy& e = Spawn();
  auto& barObject = engine.activeScene().CreateObject("Hit Bar");
  barObject.SetActive(false);
  auto& bar = barObject.AddComponent<HpBar>();
  bar._fg.Reset(
      &engine.activeScene().CreateObject("Fill", &barObject.transform()).AddComponent<engine::Image>());
  e._hitBar.Reset(&bar);
  const EnemyViewController& view = *e._enemyViewController;
  engine.RunFor(0.5);
  EXPECT_FALSE(barObject.activeSelf()) << "no bar before the first hit";
  e.TakeDamage(1);
  EXPECT_TRUE(barObject.activeSelf());
  EXPECT_FLOAT_EQ(bar.startHp, 10.0f) << "a full bar is the enemy's starting hit points";
  EXPECT_TRUE(view.flashing());
  engine.RunFor(0.15);
  EXPECT_FALSE(view.flashing());
  EXPECT_NEAR(bar._fg->fillAmount, 0.9f, 1e-4f);
  e.Slow(0.5f, 2.0f);
  engine.RunFor(0.15);
  EXPECT_TRUE(view.flashing()) << "the cold lingers";
  engine.RunFor(0.3);
  EXPECT_FALSE(view.flashing());

  // The flash tints a copy of each mesh's material and hands the shared one back after.
  auto& body = engine.activeScene().CreateObject("Body");
  auto& mesh = body.AddComponent<engine::MeshRenderer>();
  engine::Material shared;
  shared.color = {0.2f, 0.4f, 0.6f, 1.0f};
  mesh.SetSharedMaterial(&shared);
  HitFlash flash;
  flash.Collect(body);
  flash.Begin(engine::Color::White(), 0.5f);
  ASSERT_TRUE(mesh.hasOwnMaterial());
  EXPECT_FLOAT_EQ(mesh.material().color.r, 0.6f);
  EXPECT_FLOAT_EQ(mesh.material().color.b, 0.8f);
  EXPECT_FLOAT_EQ(shared.color.r, 0.2f) << "the asset is untouched";
  flash.End();
  EXPECT_FALSE(mesh.hasOwnMaterial());
  EXPECT_EQ(mesh.sharedMaterial(), &shared);
}

TEST_F(EnemyTest, WalksTheRoadFromItsStartWhateverTheSpawnPoint) {
  Enemy& e = Spawn();
  EXPECT_NEAR(e.transform().position().x, 0.0f, 1e-3f) << "placed on the road, not at the spawn point";
  EXPECT_TRUE(AnimatorOf(e).GetBool("isRunning"));
  engine.RunFor(1.0);
  // The frame run in Spawn adds a small step to the 10 units; the tolerance leaves room for it.
  EXPECT_NEAR(e.transform().position().z, 10.0f, 0.3f) << "10 units a second";
}

TEST_F(EnemyTest, TwoKillingHitsInOneFrameRemoveItOnce) {
  Enemy& e = Spawn(1, false, 2);
  // One hit of 30 already exceeds the 10 hit points, so the second one reaches an enemy that is
  // dead but not yet removed. The counter must go from 2 to 1, not to 0, which would also win the
  // raid.
  e.TakeDamage(30);
  e.TakeDamage(30);
  engine.Frame();
  EXPECT_EQ(RaidScene::Enemies(engine).size(), 0u);
  EXPECT_EQ(raid.raid->enemiesInWavesCount()[0], 1) << "the wave counter drops once";
  EXPECT_EQ(raid.ui->winShown(), 0);
}

TEST_F(EnemyTest, ASecondSlowStacksAndRestartsTheReset) {
  Enemy& e = Spawn();
  engine::Ref<engine::ParticleSystem> ice(e._icePrisonFx.get());
  e.Slow(0.5f, 1.0f);
  EXPECT_FLOAT_EQ(Follower(e).speed, 5.0f);
  EXPECT_FLOAT_EQ(AnimatorOf(e).GetFloat("slowMultiplier"), 0.5f);
  EXPECT_TRUE(ice->isPlaying());
  EXPECT_FLOAT_EQ(ice->startLifetime, 1.0f);
  engine.RunFor(0.5);
  e.Slow(0.5f, 1.0f);
  EXPECT_FLOAT_EQ(Follower(e).speed, 2.5f) << "slows multiply while they overlap";
  engine.RunFor(0.7);  // 1.2 s after the first slow: its reset was cancelled
  EXPECT_FLOAT_EQ(Follower(e).speed, 2.5f);
  // Now 1.6 s after the first slow and 1.1 s after the second, whose one second has just run out.
  engine.RunFor(0.4);
  EXPECT_FLOAT_EQ(Follower(e).speed, 10.0f) << "the last slow decides when full speed returns";
  EXPECT_FLOAT_EQ(AnimatorOf(e).GetFloat("slowMultiplier"), 1.0f);
}

TEST_F(EnemyTest, SlowsKeptUpWithoutABreakStopAtAQuarterOfTheSpeed) {
  // A tower that hits again before its slow wears off: the stack settles instead of reaching
  // zero (which left an enemy standing on the road for good and its raid without an end), while
  // one slow that asks for less on its own still gets it.
  struct Case {
    float multiplier;
    int hits;
    // Expected speed from a base of 10. Three hits of 0.64 give 0.262, still above a quarter, so
    // 2.621; a fourth would give 0.168 and is held at 2.5. A single 0.1 is below the quarter
    // already and stays at 1.0 however often it is repeated.
    float speed;
  } cases[] = {{0.5f, 2, 2.5f}, {0.5f, 40, 2.5f}, {0.64f, 3, 2.621f}, {0.64f, 200, 2.5f},
               {0.1f, 1, 1.0f}, {0.1f, 5, 1.0f},  {0.0f, 1, 0.0f}};
  for (const Case& c : cases) {
    Enemy& e = Spawn();
    // All hits land in the same frame, so no reset can come between them.
    for (int i = 0; i < c.hits; ++i) e.Slow(c.multiplier, 1.0f);
    EXPECT_NEAR(Follower(e).speed, c.speed, 1e-3f) << c.multiplier << " x " << c.hits;
    engine.RunFor(1.0);
    EXPECT_FLOAT_EQ(Follower(e).speed, 10.0f) << "full speed once the last slow wears off";
  }
}

TEST_F(EnemyTest, ASlowedEnemyWalksToItsUnitAtFullSpeedAndDuels) {
  Enemy& e = Spawn();
  engine.RunFor(0.5);  // z = 5 on the road
  // Lasts 100 s, far beyond the test, so the full walking speed below cannot come from the slow
  // wearing off.
  e.Slow(0.1f, 100.0f);
  Unit& unit = MakeUnit({10.0f, 0.0f, 5.0f});
  unit.transform().SetForward({-1.0f, 0.0f, 0.0f});
  e.unitToAttack.Reset(&unit);
  e.Stop();
  EXPECT_FALSE(AnimatorOf(e).GetBool("isRunning"));
  // The unit faces -x, so the offset is (-2, 0, 0) and the walk ends at x = 10 - 2 = 8, with z
  // still 5.
  e.MoveTo(unit.transform(), unit.transform().forward() * 2.0f, true);
  // 0.15 s to turn, then 8 units at the configured 10 a second.
  engine.RunFor(0.15 + 0.4);
  EXPECT_TRUE(AnimatorOf(e).GetBool("isRunning"));
  EXPECT_FALSE(e.canAttack());
  engine.RunFor(0.45);
  EXPECT_NEAR(e.transform().position().x, 8.0f, 0.05f);
  EXPECT_NEAR(e.transform().position().z, 5.0f, 0.05f);
  EXPECT_TRUE(e.canAttack());
  EXPECT_TRUE(unit.canAttack);

  // At level 1 the blow takes 10. If the second Attack counted as well, the loss would be 20.
  const int hp = unit.hp();
  e.Attack();
  e.Attack();  // a blow is winding up: ignored
  EXPECT_TRUE(AnimatorOf(e).IsTriggerSet("attack"));
  engine.RunFor(0.45);
  EXPECT_EQ(unit.hp(), hp);
  engine.RunFor(0.1);
  EXPECT_EQ(unit.hp(), hp - e.damage()) << "one blow lands 0.5 s after it starts";
  EXPECT_TRUE(e.canAttack());
}

TEST_F(EnemyTest, BackOnTheRoadItResumesWhereItWasStopped) {
  Enemy& e = Spawn();
  engine.RunFor(0.5);
  const float stoppedAt = Follower(e).distanceTravelled;
  e.Stop();
  Unit& unit = MakeUnit({6.0f, 0.0f, 12.0f});
  e.MoveTo(unit.transform(), {0.0f, 0.0f, 0.0f}, false);
  engine.RunFor(1.5);
  EXPECT_FALSE(AnimatorOf(e).GetBool("isRunning")) << "a walk that is not a start movement ends standing";
  EXPECT_NEAR(e.transform().position().x, 6.0f, 0.05f);
  e.MoveToPath();
  // The road point nearest to (6, 0, 12) is (0, 0, 12), hence 6 units, or 0.6 s, of walking.
  engine.RunFor(0.15 + 0.6 + 0.2);  // turn, walk back (6 units), turn along the road
  EXPECT_NEAR(e.transform().position().x, 0.0f, 0.05f);
  EXPECT_NEAR(e.transform().position().z, 12.0f, 0.05f) << "it rejoined at the nearest road point";
  engine.RunFor(0.05);
  EXPECT_TRUE(AnimatorOf(e).GetBool("isRunning"));
  EXPECT_TRUE(Follower(e).enabled());
  // The follower goes on from the saved distance, about 5, and not from the rejoining point at 12,
  // so z drops back below 6.
  EXPECT_NEAR(Follower(e).distanceTravelled, stoppedAt + 10.0f * 0.05f, 0.2f);
  EXPECT_LT(e.transform().position().z, 6.0f) << "and follows on from where it was stopped";
  EXPECT_EQ(e.waveNumber(), 0);
}

TEST_F(EnemyTest, ANewWalkEndsTheOneUnderWay) {
  // Sent back to the road half way to a far unit: it walks back and follows the road, and is
  // not dragged on towards the unit (its follower would then place it wherever its distance
  // says, past the castle's trigger).
  {
    Enemy& e = Spawn();
    engine.RunFor(0.5);  // z = 5 on the road
    e.Stop();
    Unit& far = MakeUnit({30.0f, 0.0f, 5.0f});
    e.MoveTo(far.transform(), {0.0f, 0.0f, 0.0f}, true);
    engine.RunFor(0.15 + 0.3);  // 3 units off the road
    ASSERT_GT(e.transform().position().x, 2.0f);
    e.MoveToPath();
    engine.RunFor(2.0);
    EXPECT_TRUE(Follower(e).enabled());
    EXPECT_NEAR(e.transform().position().x, 0.0f, 0.05f) << "on the road, not on the way to the unit";
  }
  // Paired again while walking back: it walks to the new unit and stays off the road.
  {
    Enemy& e = Spawn();
    engine.RunFor(0.5);
    e.Stop();
    Unit& first = MakeUnit({6.0f, 0.0f, 5.0f});
    e.MoveTo(first.transform(), {0.0f, 0.0f, 0.0f}, true);
    engine.RunFor(1.0);
    e.MoveToPath();
    engine.RunFor(0.3);
    Unit& next = MakeUnit({-8.0f, 0.0f, 5.0f});
    e.MoveTo(next.transform(), {0.0f, 0.0f, 0.0f}, true);
    engine::Ref<Enemy> alive(&e);
    engine.RunFor(2.0);
    ASSERT_TRUE(alive) << "it walked on down the road into the castle";
    EXPECT_FALSE(Follower(e).enabled()) << "the walk back does not switch road following on mid-duel";
    EXPECT_NEAR(e.transform().position().x, -8.0f, 0.05f);
    EXPECT_NEAR(e.transform().position().z, 5.0f, 0.05f);
  }
}

TEST_F(EnemyTest, AtTheCastleItSwellsExplodesAndDamagesItOnce) {
  Enemy& e = Spawn(1, false, 2);
  engine::Ref<Enemy> ref(&e);
  // The bound of 600 frames keeps a stuck enemy from hanging the test; the assertion below then
  // reports it.
  for (int f = 0; f < 600 && !e.isExploding(); ++f) engine.Frame();
  ASSERT_TRUE(e.isExploding());
  EXPECT_FALSE(Follower(e).enabled()) << "it stops at the castle";
  EXPECT_TRUE(AnimatorOf(e).IsTriggerSet("explode"));
  EXPECT_EQ(raid.castle->hp(), 100);
  engine.RunFor(0.35);
  EXPECT_FALSE(ref);
  EXPECT_EQ(raid.castle->hp(), 90);
  EXPECT_EQ(raid.raid->enemiesInWavesCount()[0], 1);
}

TEST_F(EnemyTest, KilledWhileSwellingItSparesTheCastle) {
  Enemy& e = Spawn(1, false, 2);
  engine::Ref<Enemy> ref(&e);
  engine::Ref<engine::Transform> spine(e.GetComponentsInChildren<EnemyViewController>()[0]->_spine.get());
  for (int f = 0; f < 600 && !e.isExploding(); ++f) engine.Frame();
  // Less than the 0.35 s in which the explosion above completes, so the kill falls in the middle
  // of the swelling.
  engine.RunFor(0.15);
  EXPECT_GT(spine->localScale().x, 1.1f) << "swelling";
  e.TakeDamage(100);
  // Long enough for an explosion that was not cancelled to hit, which would leave the castle at
  // 90.
  engine.RunFor(0.5);
  EXPECT_FALSE(ref);
  EXPECT_EQ(raid.castle->hp(), 100);
  EXPECT_EQ(raid.raid->enemiesInWavesCount()[0], 1) << "removed once";
}

TEST_F(EnemyTest, ABossBarStartsFullAtItsHitPointsAndShrinksWithEachHit) {
  Enemy& e = Spawn(5, true);
  // Valid only because Spawn was told to clone the boss template.
  Boss& boss = static_cast<Boss&>(e);
  HpBar& bar = *boss._hpBar;
  EXPECT_EQ(boss.hp(), 105);
  EXPECT_FLOAT_EQ(bar.startHp, 105.0f);
  EXPECT_FLOAT_EQ(bar._fg->fillAmount, 1.0f);
  boss.TakeDamage(21);
  engine.RunFor(0.2);
  // 105 - 21 = 84, and 84 / 105 = 0.8; the next hit leaves 63, or 0.6.
  EXPECT_NEAR(bar._fg->fillAmount, 0.8f, 1e-4f);
  boss.TakeDamage(21);
  engine.RunFor(0.2);
  EXPECT_NEAR(bar._fg->fillAmount, 0.6f, 1e-4f);
  EXPECT_EQ(boss.hp(), 63);
}

}  // namespace
