/*
 * Plays out an archer tower's shots in a simulated battle: single and triple arrows, arced arrows,
 * the volley over the attack area, and an archer without a tower. Bought builds the raid, wires
 * tower and archer to configs and templates owned by the fixture, begins the scene and buys the
 * tower. Tests then add enemies, advance the engine by time or frame, and find the arrows in
 * flight by object name. Anything that cloned arrows should carry must be set on the templates
 * before they are fired.
 */
#include <algorithm>

#include "Scripts/Buildings/Archer.h"
#include "Scripts/Buildings/ArrowAoe.h"
#include "Scripts/Buildings/ArrowProjectile.h"
#include "Scripts/Buildings/TowerArcher.h"
#include "Scripts/Configs/TowerArcherConfig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/Buildings/BattleWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const Vector3 kArcherTowerAt{0.0f, 0.0f, 0.0f};
const Vector3 kArcherZoneAt{-8.0f, 0.0f, 0.0f};

class ArcherTowerTest : public BattleWorld {
 protected:
  // The 100 second cooldown lasts far longer than the short runs after a shot, so damage can be
  // checked against a single attack. Objects are built in each template's holder and then made its
  // root, and the fixture keeps both templates alive while the tower and archer refer to them.
  void SetUp() override {
    BattleWorld::SetUp();
    archerConfig = std::make_unique<TowerArcherConfig>();
    archerConfig->cost = 3;
    archerConfig->endurance = 50;
    archerConfig->enduranceStepPerShot = 1;
    archerConfig->shootCooldown = 100.0f;
    archerConfig->damage = 7;
    archerConfig->damageStepPerLevel = 3;
    archerConfig->arrowsForAreaAttack = 6;
    arrowTemplate = std::make_unique<engine::Template>();
    GameObject& arrow = arrowTemplate->holder().CreateObject("Arrow");
    arrow.AddComponent<ArrowProjectile>();
    arrowTemplate->SetRoot(arrow);
    aoeTemplate = std::make_unique<engine::Template>();
    // This name differs from the bow's "Arrow" so that Live can tell the two kinds apart. The tag
    // is "Arrow" all the same.
    GameObject& aoe = aoeTemplate->holder().CreateObject("FallingArrow");
    aoe.SetTag("Arrow");
    aoe.SetLayer(kVolley);
    auto& volume = aoe.AddComponent<engine::SphereCollider>();
    volume.SetIsTrigger(true);
    volume.SetRadius(0.2f);
    auto& rigidbody = aoe.AddComponent<engine::Rigidbody>();
    // Without gravity the arrow falls at the speed given to MoveDown, which the timings in the
    // tests count on.
    rigidbody.useGravity = false;
    aoe.AddComponent<ArrowAoe>()._rigidbody.Reset(&rigidbody);
    aoeTemplate->SetRoot(aoe);
  }

  /// An archer at the top of an archer tower (or alone, with `withTower` false).
  Archer& AddArcher(engine::Transform& parent, TowerArcher* tower) {
    // Objects go into the scene still under construction, so this must run after BuildRaid and
    // before Begin.
    engine::Scene& s = *pending;
    GameObject& go = s.CreateObject("Archer", &parent);
    go.transform().SetLocalPosition({0, 4, 0});
    // Hood and Quiver must be created first: they become children 0 and 1, the ones a level 3
    // tower hides.
    s.CreateObject("Hood", &go.transform());
    s.CreateObject("Quiver", &go.transform());
    archer = &go.AddComponent<Archer>();
    archer->_towerArcher.Reset(tower);
    archer->_animator.Reset(&go.AddComponent<engine::Animator>());
    auto& bow = s.CreateObject("Bow", &go.transform()).AddComponent<engine::SkinnedMeshRenderer>();
    bow.blendShapeWeights = {0.0f};
    archer->_bowRenderer.Reset(&bow);
    archer->_arrowBack.Reset(&s.CreateObject("ArrowBack", &go.transform()));
    // The three bow arrows start hidden and 0.3 apart, so that the archer's own code decides which
    // to show.
    for (int i = 0; i < 3; ++i) {
      GameObject& a = s.CreateObject("BowArrow " + std::to_string(i), &go.transform());
      a.transform().SetLocalPosition({0.3f * static_cast<float>(i), 0, 0});
      a.SetActive(false);
      archer->_arrowsBowView.emplace_back(&a);
    }
    archer->_arrowProjectilePrefab.Reset(arrowTemplate.get());
    archer->_arrowSpeed = 30.0f;
    return *archer;
  }

  // The order matters: the level and evolution levels are set before the raid is built, tower and
  // archer are wired before Begin, and the purchase comes last because it needs a running scene.
  // With evolution levels 2 and 3, level 1 is stage 0, level 2 is stage 1 and level 3 is stage 2.
  TowerArcher& Bought(int level) {
    SaveLoadManager::Record().battleBuildingsLevels[0] = level;
    buildingConfig->evolutionLevels = {2, 3};
    BuildRaid();
    TowerArcher& t = AddTower<TowerArcher>(kArcherTowerAt, &parts);
    t._config.Reset(archerConfig.get());
    t._configArcher.Reset(archerConfig.get());
    t._aoeArrowPrefab.Reset(aoeTemplate.get());
    // The volley lands 8 to 10 units below the area's local -Z: turn it so that -Z is up.
    parts.attackArea->transform().SetLocalPosition({0, 0, 3});
    parts.attackArea->transform().SetEulerAngles({90, 0, 0});
    t._archer.Reset(&AddArcher(parts.body->transform(), &t));
    Begin();
    Buy(parts.zone, kArcherZoneAt, archerConfig->cost);
    return t;
  }

  // Leaves out objects already dead or queued for destruction, so an arrow that has just hit no
  // longer counts. The pointers are borrowed from the scene and go stale once their objects are
  // destroyed.
  std::vector<engine::GameObject*> Live(const std::string& name) const {
    std::vector<engine::GameObject*> out;
    for (auto& o : engine::Engine::Instance().activeScene().objects())
      if (o->name() == name && o->alive() && !o->destroyQueued()) out.push_back(o.get());
    return out;
  }

  // Filled in by AddTower. Bought needs its attack area, body and zone to finish the setup.
  TowerParts parts;
  Archer* archer = nullptr;
  std::unique_ptr<TowerArcherConfig> archerConfig;
  std::unique_ptr<engine::Template> arrowTemplate;
  std::unique_ptr<engine::Template> aoeTemplate;
};

TEST_F(ArcherTowerTest, OneArrowAtStageZeroAndThreeFromTheBowEntriesAtStageOne) {
  // The arrow count is limited by stage and by targets: level 1 fires one arrow at three enemies,
  // level 2 fires three, and level 2 facing two enemies fires two.
  struct Case {
    int level, enemies;
    size_t arrows;
  } cases[] = {{1, 3, 1}, {2, 3, 3}, {2, 2, 2}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Each case builds a new raid, so the parts of the previous tower are dropped first.
    parts = {};
    Bought(c.level);
    std::vector<Enemy*> targets;
    for (int i = 0; i < c.enemies; ++i)
      targets.push_back(&AddEnemy(kArcherTowerAt + Vector3{static_cast<float>(i), 0, 4}, 1000));
    // Just past one attempt interval: the tower has had its chance to shoot, and the arrows are
    // still in the air.
    engine.RunFor(Tower::kAttemptInterval + 0.02);
    auto arrows = Live("Arrow");
    ASSERT_EQ(arrows.size(), c.arrows);
    EXPECT_EQ(archer->_animator->firedTriggers().back(), "attack");
    EXPECT_FLOAT_EQ(archer->_bowRenderer->GetBlendShapeWeight(0), 0.0f) << "released";
    engine.RunFor(2.0);
    // Level 1 deals 7 and level 2 deals 7 + 3 = 10, so an enemy hit at level 2 is left with 990.
    const int damage = archerConfig->damage + archerConfig->damageStepPerLevel * (c.level - 1);
    // Enemies were added from nearest to farthest, so those that lose health must be the first
    // c.arrows of them.
    for (size_t k = 0; k < targets.size(); ++k)
      EXPECT_EQ(targets[k]->hp(), 1000 - (k < c.arrows ? damage : 0)) << "enemy " << k;
    EXPECT_TRUE(Live("Arrow").empty());
    EXPECT_FLOAT_EQ(archer->_bowRenderer->GetBlendShapeWeight(0), 100.0f) << "drawn again";
  }
}

TEST_F(ArcherTowerTest, AnArrowVanishesWithItsEnemyEvenWhenClose) {
  Bought(1);
  Enemy& e = AddEnemy(kArcherTowerAt + Vector3{0, 0, 4}, 1000);
  engine.RunFor(Tower::kAttemptInterval + 0.02);
  ASSERT_EQ(Live("Arrow").size(), 1u);
  GameObject* arrow = Live("Arrow").front();
  const Vector3 aim = e.transform().position() + Vector3{0, 3, 0};
  while (glm::length(arrow->transform().position() - aim) > 1.0f) engine.Frame();
  // The arrow is less than one unit from its aim by now, so this checks that a vanished enemy is
  // not counted as hit at close range.
  engine::Destroy(e.gameObject());
  engine.Frame();
  engine.Frame();
  EXPECT_TRUE(Live("Arrow").empty());
}

TEST_F(ArcherTowerTest, AnArrowLandsWithinReachOfWhereItsEnemyWasTheFrameBefore) {
  Bought(1);
  Enemy& e = AddEnemy(kArcherTowerAt + Vector3{0, 0, 4}, 1000);
  engine.RunFor(Tower::kAttemptInterval + 0.02);
  ASSERT_EQ(Live("Arrow").size(), 1u);
  GameObject* arrow = Live("Arrow").front();
  auto* projectile = arrow->GetComponent<ArrowProjectile>();
  // The enemy leaps away the frame the arrow reaches it: the hit still counts, measured
  // against the point aimed at one step earlier.
  const Vector3 aim = e.transform().position() + Vector3{0, projectile->_aimHeight, 0};
  while (glm::length(arrow->transform().position() - aim) > HomingProjectile::kHitDistance) engine.Frame();
  // The enemy is now some 36 units off, so a check against its new place would miss.
  e.transform().SetPosition({0, 0, 40});
  engine.Frame();
  EXPECT_EQ(e.hp(), 1000 - archerConfig->damage);
}

TEST_F(ArcherTowerTest, AnArcedArrowIsDrawnAlongALobWhileItFliesAndHitsAsAStraightOne) {
  // The view and the rise are set on the template before Bought, so the arrow cloned at the shot
  // has both.
  GameObject& root = arrowTemplate->root();
  GameObject& look = arrowTemplate->holder().CreateObject("View", &root.transform());
  auto* shot = root.GetComponent<ArrowProjectile>();
  shot->_view.Reset(&look);
  shot->_arcRise = 0.25f;
  Bought(1);
  Enemy& e = AddEnemy(kArcherTowerAt + Vector3{0, 0, 6}, 1000);
  engine.RunFor(Tower::kAttemptInterval + 0.02);
  ASSERT_EQ(Live("Arrow").size(), 1u);
  GameObject* arrow = Live("Arrow").front();
  const Vector3 from = arrow->transform().position();
  const Vector3 aim = e.transform().position() + Vector3{0, shot->_aimHeight, 0};
  float highest = 0.0f;
  bool noseUpFirst = false;
  // Samples the flight once a frame until the arrow is gone. `arrow` is touched only while Live
  // still finds it.
  while (!Live("Arrow").empty()) {
    const engine::Transform& drawn = arrow->transform().GetChild(0);
    // True only for the first sample with any lift, since `highest` is positive afterwards. The
    // view's nose must then point higher than the arrow itself.
    if (highest == 0.0f && drawn.localPosition().y > 0.0f)
      noseUpFirst = drawn.forward().y > arrow->transform().forward().y;
    highest = std::max(highest, drawn.localPosition().y);
    // The arrow itself keeps to the straight line towards its aim.
    const Vector3 along = glm::normalize(aim - from);
    // Taking away the part of `off` along the flight line leaves the sideways distance, which must
    // stay near zero.
    const Vector3 off = arrow->transform().position() - from;
    EXPECT_LT(glm::length(off - along * glm::dot(off, along)), 1e-3f);
    engine.Frame();
  }
  // The lob peaks at 0.25 of the flight length. Frames may miss the exact peak, so 0.2 is enough.
  EXPECT_GT(highest, 0.2f * glm::length(aim - from)) << "near the top of the lob: 0.25 of the flight";
  EXPECT_TRUE(noseUpFirst) << "climbing at first";
  EXPECT_EQ(e.hp(), 1000 - archerConfig->damage);
}

TEST_F(ArcherTowerTest, TheVolleyRainsOnTheAttackAreaAndAGroundHitHurtsNobody) {
  archerConfig->arrowsAoeSpeed = 20.0f;
  TowerArcher& t = Bought(3);  // stage 2, and the archer's first two children off at level 3
  EXPECT_FALSE(archer->transform().GetChild(0).gameObject().activeSelf());
  EXPECT_FALSE(archer->transform().GetChild(1).gameObject().activeSelf());
  // A ground under part of the area; an enemy stands under the rest.
  AddGround();
  // Stands at the centre of the attack area, which Bought placed 3 units in front of the tower.
  Enemy& e = AddEnemy(kArcherTowerAt + Vector3{0, 0, 3}, 1000);
  while (Live("FallingArrow").empty() && engine::Time::time() < 30.0) engine.Frame();
  // The wait above also gives up after 30 simulated seconds, so a volley that never comes fails
  // here instead of hanging.
  ASSERT_FALSE(Live("FallingArrow").empty());
  auto falling = Live("FallingArrow");
  // One arrow for each of the config's arrowsForAreaAttack.
  ASSERT_EQ(falling.size(), 6u);
  for (auto* a : falling) {
    const Vector3 p = a->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 0.51f);
    EXPECT_GE(p.y, 7.99f);
    EXPECT_LE(p.y, 10.01f);
  }
  // From at most 10 units up at speed 20 the fall takes about 0.5 s. With 0.2 s stuck in the
  // ground, all arrows are gone within the second.
  engine.RunFor(1.0);
  // Arrows that met the enemy hurt it; the others stuck in the ground and are gone.
  EXPECT_LT(e.hp(), 1000);
  // The number of arrows that meet the enemy is not fixed, so the loss is checked as a multiple of
  // one arrow's damage.
  EXPECT_EQ((1000 - e.hp()) % t.damage(), 0) << "whole arrows only";
  EXPECT_TRUE(Live("FallingArrow").empty());
}

TEST_F(ArcherTowerTest, FallingArrowsIgnoreEachOtherAndStickInTheGroundForAMoment) {
  // No tower is built here. The arrows are cloned straight from the template, so damage and speed
  // are set by hand.
  BuildRaid();
  Begin();
  AddGround();
  // Two arrows falling side by side through each other onto the ground.
  auto drop = [&](Vector3 at) {
    GameObject& a = engine::Instantiate(*aoeTemplate, at, engine::Quat::identity);
    a.GetComponent<ArrowAoe>()->damage = 5;
    a.GetComponent<ArrowAoe>()->MoveDown(10.0f);
    return a.GetComponent<ArrowAoe>();
  };
  ArrowAoe* first = drop({0, 4, 0});
  // The two are about 0.14 apart and each has radius 0.2, so they overlap from the start.
  ArrowAoe* second = drop({0.1f, 4.1f, 0});
  // At speed 10 they fall 1.8 units in this time, so the first is still near height 2.2 and has
  // met nothing but its neighbour.
  engine.RunFor(0.18);
  EXPECT_FALSE(first->isCollisionHandled()) << "touching the other arrow does not count";
  EXPECT_FALSE(second->isCollisionHandled());
  while (!first->isCollisionHandled()) engine.Frame();
  EXPECT_TRUE(first->_rigidbody->isKinematic);
  const Vector3 stuck = first->transform().position();
  // An enemy walking into the stuck arrow during its last 0.2 s is not hurt.
  Enemy& e = AddEnemy(stuck, 100);
  // Half of the 0.2 s the arrow stays stuck: it is still there, overlapping the enemy, and must
  // neither hurt it nor move.
  engine.RunFor(0.1);
  EXPECT_EQ(e.hp(), 100);
  EXPECT_EQ(first->transform().position(), stuck);
  // Brings the total to 0.25 s, past the 0.2 s. The second arrow must be gone by then too.
  engine.RunFor(0.15);
  EXPECT_TRUE(Live("FallingArrow").empty());
}

TEST_F(ArcherTowerTest, AnArcherWithNoTowerShowsOnlyItsFirstBowArrow) {
  BuildRaid();
  GameObject& stand = pending->CreateObject("Stand");
  // The null tower is the case under test: the archer must manage its bow without one.
  Archer& a = AddArcher(stand.transform(), nullptr);
  Begin();
  engine.RunFor(0.25);
  EXPECT_TRUE(a._arrowsBowView[0]->activeSelf());
  EXPECT_FALSE(a._arrowsBowView[1]->activeSelf());
  EXPECT_FALSE(a._arrowBack->activeSelf());
  EXPECT_FLOAT_EQ(a._bowRenderer->GetBlendShapeWeight(0), 100.0f);
  Enemy& e = AddEnemy({0, 0, 5}, 1000);
  // Called directly, as no tower gives the order. The damage of 4 comes from this call, hence 996
  // below.
  a.Attack({engine::Ref<Enemy>(&e)}, 4);
  // The arrow on the bow is hidden at the shot and is back once the bow has been drawn again.
  EXPECT_FALSE(a._arrowsBowView[0]->activeSelf());
  engine.RunFor(2.0);
  EXPECT_EQ(e.hp(), 996);
  EXPECT_TRUE(a._arrowsBowView[0]->activeSelf());
  EXPECT_TRUE(a.transform().GetChild(0).gameObject().activeSelf()) << "only a level 3 tower hides them";
}

}  // namespace
