/*
 * Tests the ice tower's slowing shots, the ice path that replaces them at a higher level, and the
 * order in which enemies are targeted. SetUp builds the shot and path templates; each test adjusts
 * `iceConfig`, then calls Bought, which stores the level, builds the raid and pays for the tower.
 * Enemies are added after that, to the live scene, so the attack starts at a known moment. Results
 * are read from the enemy's follower speed and its animator value.
 */
#include "Scripts/Buildings/IcePath.h"
#include "Scripts/Buildings/IceProjectile.h"
#include "Scripts/Buildings/TowerIce.h"
#include "Scripts/Configs/TowerIceConfig.h"
#include "engine/animation/Animator.h"
#include "engine/path/PathFollower.h"
#include "game/Buildings/BattleWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const Vector3 kIceTowerAt{0.0f, 0.0f, 0.0f};
// Must match the tower position plus the (-8, 0, 0) offset used in WireTower, or Buy walks to the
// wrong place.
const Vector3 kIceZoneAt{-8.0f, 0.0f, 0.0f};

class IceTowerTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    iceConfig = std::make_unique<TowerIceConfig>();
    iceConfig->cost = 3;
    // Far more than the few shots fired in a test, at 1 per shot.
    iceConfig->endurance = 50;
    iceConfig->enduranceStepPerShot = 1;
    // One attack per test unless a test asks for more.
    iceConfig->shootCooldown = 100.0f;
    shotTemplate = std::make_unique<engine::Template>();
    GameObject& shot = shotTemplate->holder().CreateObject("IceShot");
    shot.AddComponent<IceProjectile>();
    shotTemplate->SetRoot(shot);
    pathTemplate = std::make_unique<engine::Template>();
    GameObject& strip = pathTemplate->holder().CreateObject("IcePath");
    auto& volume = strip.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize({2, 1, 2});
    // Kept silent at creation, so a playing system in the sweep test shows that something started
    // it.
    strip.AddComponent<engine::ParticleSystem>().playOnAwake = false;
    strip.AddComponent<IcePath>();
    pathTemplate->SetRoot(strip);
  }

  TowerIce& Bought(int level) {
    SaveLoadManager::Record().battleBuildingsLevels[1] = level;
    // The same number as the index written above; the tower finds its saved level through it.
    iceConfig->numberInGameData = 1;
    // Level 1 lies below both thresholds (stage 0), level 2 reaches the first and level 3 the
    // second.
    buildingConfig->evolutionLevels = {2, 3};
    BuildRaid();
    TowerIce& t = AddTower<TowerIce>(kIceTowerAt, &parts);
    // Replaces the plain tower configuration that WireTower assigned. Both references point to one
    // object, so cost, endurance and slowing come from the same place.
    t._config.Reset(iceConfig.get());
    t._towerIceConfig.Reset(iceConfig.get());
    t._iceProjectilePrefab.Reset(shotTemplate.get());
    t._icePathPrefab.Reset(pathTemplate.get());
    t._iceProjectileSpeed = 40.0f;
    GameObject& spawn = pending->CreateObject("SpawnPoint", &parts.body->transform());
    spawn.transform().SetLocalPosition({0, 5, 0});
    t._projectilesSpawnPoint.Reset(&spawn.transform());
    // Positions under the area are scaled by this: a local z of -0.2 is -0.2 * 8 = -1.6 units from
    // the centre.
    parts.attackArea->transform().SetLocalScale({8, 1, 8});
    Begin();
    Buy(parts.zone, kIceZoneAt, iceConfig->cost);
    return t;
  }
  static float Speed(Enemy& e) { return e.GetComponent<engine::PathFollower>()->speed; }
  static float Shown(Enemy& e) { return e.GetComponent<engine::Animator>()->GetFloat("slowMultiplier"); }

  TowerParts parts;
  std::unique_ptr<TowerIceConfig> iceConfig;
  std::unique_ptr<engine::Template> shotTemplate;
  std::unique_ptr<engine::Template> pathTemplate;
};

TEST_F(IceTowerTest, TheMultiplierFollowsTheLevelInPercent) {
  iceConfig->slowPercent = 20;
  iceConfig->slowPercentStepPerLevel = 10;
  iceConfig->slowDuration = 1.5f;
  iceConfig->slowDurationStepPerLevel = 0.5f;
  TowerIce& t = Bought(2);
  // Level 2 is one step above the base: 20 + 10 = 30 percent, leaving 0.7. The duration likewise
  // is 1.5 + 0.5 = 2 s.
  EXPECT_FLOAT_EQ(t.slowMultiplier(), 0.7f);
  EXPECT_FLOAT_EQ(t.slowDuration(), 2.0f);
  Enemy& e = AddEnemy(kIceTowerAt + Vector3{0, 0, 4});
  // One second is enough for the shot to land and is still inside the 2 s of slowing.
  engine.RunFor(1.0);
  EXPECT_FLOAT_EQ(Speed(e), 10.0f * 0.7f);
  EXPECT_FLOAT_EQ(Shown(e), 0.7f);
}

TEST_F(IceTowerTest, AboveAHundredPercentAShotStopsTheEnemyAndThePathPassesTheNegativeValue) {
  iceConfig->slowPercent = 60;
  iceConfig->slowPercentStepPerLevel = 50;
  iceConfig->slowDuration = 5.0f;
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    // WireTower appends to `looks`, so without the reset the second pass would keep pointers from
    // the first raid.
    parts = {};
    TowerIce& t = Bought(level);  // level 2: stage 1, shots; level 3: stage 2, the ice path
    // Level 2 gives 1 - 1.1 = -0.1 and level 3 gives 1 - 1.6 = -0.6, so both multipliers are
    // negative and the two attacks can be told apart by how they treat that.
    const float m = 1.0f - (0.6f + 0.5f * static_cast<float>(level - 1));
    EXPECT_FLOAT_EQ(t.slowMultiplier(), m);
    // The strip sweeps along the area's local X at local z -0.2: stand the enemy in its way.
    Enemy& e = AddEnemy(kIceTowerAt + Vector3{0, 0, level == 2 ? 4.0f : -1.6f});
    engine.RunFor(0.8);
    if (level == 2) {
      EXPECT_FLOAT_EQ(Speed(e), 0.0f) << "clamped to 0: the enemy stands still";
      EXPECT_FLOAT_EQ(Shown(e), 0.0f);
    } else {
      EXPECT_LT(Speed(e), 0.0f) << "not clamped";
      EXPECT_FLOAT_EQ(Shown(e), m);
    }
  }
}

TEST_F(IceTowerTest, TheIcePathSweepsTheAttackAreaAndMeltsAfterItsLifetime) {
  iceConfig->slowPercent = 50;
  Bought(3);
  // A turned tower with a stretched area, as placed beside a road.
  parts.body->transform().SetRotation(engine::Quat::Euler({0, 60, 0}));
  // The uneven scale matters: a child turned relative to this area would be sheared.
  parts.attackArea->transform().SetLocalScale({8, 1, 4});
  // Three units ahead is within the range of 6, which gives the tower a reason to attack.
  AddEnemy(parts.body->transform().position() + parts.body->transform().forward() * 3.0f);
  engine.RunFor(0.15);
  auto* strip = scene->Find("IcePath");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->transform().parent(), &parts.attackArea->transform());
  EXPECT_NEAR(glm::dot(strip->transform().forward(), parts.attackArea->transform().forward()), 1.0f, 1e-4f)
      << "lined up with the area, so its stretch does not shear the strip";
  EXPECT_TRUE(strip->GetComponent<engine::ParticleSystem>()->isPlaying());
  // The strip must survive to 0.65 s and be gone by 0.75 s. With a 0.6 s life, its first frame has
  // to fall between 0.05 and 0.15 s.
  engine.RunFor(0.5);
  // The position is local to the scaled area, so it compares directly with the sweep's end point.
  EXPECT_NEAR(strip->transform().localPosition().x, TowerIce::kSweepTo.x, 1e-3f);
  engine.RunFor(0.1);
  EXPECT_EQ(scene->Find("IcePath"), nullptr) << "gone 0.6 s after its first frame";
}

TEST_F(IceTowerTest, TwoEnemiesInRangeAreShotInTurn) {
  iceConfig->slowPercent = 10;
  iceConfig->shootCooldown = 0.5f;
  TowerIce& t = Bought(1);
  Enemy& a = AddEnemy(kIceTowerAt + Vector3{0, 0, 3});
  // A frame between the two additions lets the first enemy be registered before the second exists,
  // which fixes their order.
  engine.Frame();
  Enemy& b = AddEnemy(kIceTowerAt + Vector3{0, 0, 4});
  engine.RunFor(0.12);
  std::vector<Enemy*> fronts;
  for (int i = 0; i < 4; ++i) {
    fronts.push_back(t.collideEnemies().front().get());
    // Each step is 0.1 s longer than the cooldown, so it contains a shot. Over the three gaps
    // between samples the surplus is 0.3 s, too little for a step to contain two.
    engine.RunFor(iceConfig->shootCooldown + 0.1);
  }
  // After each shot the target goes to the back: the front alternates.
  EXPECT_EQ(fronts, (std::vector<Enemy*>{&b, &a, &b, &a}));
}

TEST_F(IceTowerTest, AShotAtAnEnemyDestroyedInFlightVanishesWithoutEffect) {
  iceConfig->slowPercent = 50;
  iceConfig->slowDuration = 0.0f;
  Bought(1);
  Enemy& e = AddEnemy(kIceTowerAt + Vector3{0, 0, 4});
  engine.RunFor(0.12);
  auto* shot = scene->Find("IceShot");
  ASSERT_NE(shot, nullptr);
  // The shot starts at height 5 and heads for a point 3 above the enemy, about 4.47 units away.
  // Advancing frame by frame stops within 1 unit of it, so the enemy disappears just before the
  // hit.
  while (glm::length(shot->transform().position() - (e.transform().position() + Vector3{0, 3, 0})) > 1.0f)
    engine.Frame();
  engine::Destroy(e.gameObject());
  // Two frames: the first can complete the destruction, and the second gives the shot time to
  // notice that its target is gone.
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(scene->Find("IceShot"), nullptr);
}

}  // namespace
