/*
 * Tests a tent that sells a squad of units, sends them to posts by the road and pairs them with
 * enemies entering a fight area. SetUp builds the configs and the unit template, AddTent wires
 * tent, area, posts, zone, receiver and bar into the pending scene, and Guarding goes on until the
 * whole squad is ready. Incoming then brings an enemy into the area, where the fight controller
 * gives it a free unit. The tests follow the squad from there: duels, deaths, a replacement squad
 * bought at the receiver, and the tent's return to sale once every unit is lost.
 */
#include "Scripts/Buildings/Unit.h"
#include "Scripts/Buildings/UnitAnimationsController.h"
#include "Scripts/Buildings/UnitsFightController.h"
#include "Scripts/Buildings/UnitsTent.h"
#include "Scripts/Configs/UnitsTentConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/path/PathFollower.h"
#include "game/Buildings/BattleWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

const Vector3 kTentAt{6.0f, 0.0f, 0.0f};
const Vector3 kTentZoneAt{12.0f, 0.0f, 0.0f};
// World positions, like the other points here; AddTent subtracts kTentAt to turn them into offsets
// from the tent.
const Vector3 kTentRefillAt{6.0f, 0.0f, -6.0f};
const Vector3 kTentAway{0.0f, 0.0f, -200.0f};
// The fight area lies across the road at z = 10; posts stand on the road facing -Z, towards
// the enemies that come up it.
const Vector3 kAreaAt{0.0f, 0.0f, 10.0f};

class UnitsTentTest : public BattleWorld {
 protected:
  void SetUp() override {
    BattleWorld::SetUp();
    tentConfig = std::make_unique<UnitsTentConfig>();
    // The tent's price and the squad's price differ on purpose, so a test can tell which of them
    // the bar shows.
    tentConfig->buildingCost = 3;
    tentConfig->additionalUnitsCost = 2;
    tentConfig->unitsCount = 3;
    tentConfig->unitsHp = 25;
    tentConfig->hpStepPerLevel = 5;
    tentConfig->unitsDamage = 6;
    tentConfig->unitsDamagePerLevel = 1;
    // Fast units reach their posts within the time Guarding allows.
    tentConfig->unitsMovementSpeed = 20.0f;
    // Two thresholds give three stages: 0 below level 10, 1 from 10 and 2 from 20, matching the
    // three looks AddTent creates.
    buildingConfig->evolutionLevels = {10, 20};
    unitTemplate = std::make_unique<engine::Template>();
    engine::Scene& h = unitTemplate->holder();
    GameObject& u = h.CreateObject("Unit");
    auto& unit = u.AddComponent<Unit>();
    auto& anim = u.AddComponent<UnitAnimationsController>();
    anim._animator.Reset(&u.AddComponent<engine::Animator>());
    unit._unitAnimationsController.Reset(&anim);
    // All equipment starts switched off, so whatever is active on a spawned unit was put on by the
    // game code.
    for (const char* name : {"Sword", "Axe"}) {
      GameObject& w = h.CreateObject(name, &u.transform());
      w.SetActive(false);
      unit._weapons.emplace_back(&w);
    }
    unit._helmet.Reset(&h.CreateObject("Helmet", &u.transform()));
    unit._armor.Reset(&h.CreateObject("Armor", &u.transform()));
    unit._splat.Reset(&h.CreateObject("UnitSplat", &u.transform()));
    for (auto* o : {unit._helmet.get(), unit._armor.get(), unit._splat.get()}) o->SetActive(false);
    unitTemplate->SetRoot(u);
    enemyConfig->movementSpeed = 20.0f;
  }

  UnitsTent& AddTent() {
    engine::Scene& s = *pending;
    GameObject& root = s.CreateObject("TentBuilding");
    root.transform().SetPosition(kTentAt);
    body = &s.CreateObject("Tent", &root.transform());
    tent = &body->AddComponent<UnitsTent>();
    // One look per evolution stage, with the stage as its index.
    for (int i = 0; i < 3; ++i) {
      GameObject& look = s.CreateObject("Look " + std::to_string(i), &body->transform());
      look.SetActive(false);
      tent->_tentParts.emplace_back(&look);
    }
    GameObject& area = s.CreateObject("FightArea", &body->transform());
    // Set in world space, although the area is a child of the tent at x = 6.
    area.transform().SetPosition(kAreaAt);
    // Turning the area towards -Z also turns its children: the posts' local z of -2 becomes world
    // z = 12, behind the volume, which spans z = 9 to 11.
    area.transform().SetForward({0, 0, -1});
    auto& volume = area.AddComponent<engine::BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetSize({6, 2, 2});
    fight = &area.AddComponent<UnitsFightController>();
    fight->_unitsTent.Reset(tent);
    // A paired enemy stops this far in front of its unit; the duel test measures the same 2 units.
    fight->_pairDistance = 2.0f;
    for (int i = 0; i < 3; ++i) {
      GameObject& post = s.CreateObject("Post", &area.transform());
      post.transform().SetLocalPosition({-1.5f + 1.5f * static_cast<float>(i), 0, -2});
      tent->_unitsPositions.emplace_back(&post.transform());
    }
    refill = &AddReceiver(body->transform(), kTentRefillAt - kTentAt);
    zone = AddPurchaseZone(root.transform(), kTentZoneAt - kTentAt);
    bar = AddBar(root.transform());
    fx = &s.CreateObject("DestroyFx", &body->transform()).AddComponent<engine::ParticleSystem>();
    fx->playOnAwake = false;
    tent->_unlockingZone.Reset(zone.zone);
    tent->_enduranceBar.Reset(bar.view);
    tent->_resourcesReceiver.Reset(refill);
    tent->_config.Reset(tentConfig.get());
    tent->_progressionConfig.Reset(buildingConfig.get());
    tent->_unitPrefab.Reset(unitTemplate.get());
    tent->_unitsFightController.Reset(fight);
    tent->_destroyFx.Reset(fx);
    engine::Ref<UnitsTent> t(tent);
    engine::Ref<GameObject> b(body);
    // Same order as a purchase needs: the tent object becomes active before Activate starts the
    // squad.
    zone.zone->unlockEvent.AddListener([t, b] {
      b->SetActive(true);
      t->Activate();
    });
    refill->onThrowEvent.AddListener([t] { t->UpdateResourcesCount(); });
    refill->afterThrowEvent.AddListener([t] { t->UpdateResourcesCountView(); });
    return *tent;
  }

  /// Bought and the whole squad standing at its posts.
  void Guarding(int level = 1) {
    // The level is stored before the raid is built, so the squad comes out with it. Entry 5 is the
    // tent's.
    SaveLoadManager::Record().battleBuildingsLevels[5] = level;
    BuildRaid();
    AddTent();
    Begin();
    Buy(zone, kTentZoneAt, tentConfig->buildingCost);
    // The last unit appears about 1 s after the purchase and the fight opens at 1.5 s, which
    // leaves another second to reach the posts.
    engine.RunFor(2.5);
    // A gtest ASSERT returns from the function it stands in, which is why this helper returns
    // void.
    for (auto& u : tent->currentUnits) ASSERT_TRUE(u && u->isReadyToFight);
  }
  // at() throws for an index past the squad. The slot must still hold a living unit, as a dead one
  // leaves an empty reference behind.
  Unit& UnitAt(int i) { return *tent->currentUnits.at(static_cast<size_t>(i)); }
  /// An enemy walking into the fight area from below.
  Enemy& Incoming(int hp = 100) {
    // Starts at z = 5, outside the volume, and spends one frame there, so the move to z = 10
    // registers as an entry.
    Enemy& e = AddEnemy(kAreaAt + Vector3{0, 0, -5}, hp);
    engine.Frame();
    e.transform().SetPosition(kAreaAt);
    engine.Frame();
    return e;
  }

  std::unique_ptr<UnitsTentConfig> tentConfig;
  std::unique_ptr<engine::Template> unitTemplate;
  GameObject* body = nullptr;
  UnitsTent* tent = nullptr;
  UnitsFightController* fight = nullptr;
  ResourcesReceiver* refill = nullptr;
  PurchaseZone zone;
  Bar bar;
  engine::ParticleSystem* fx = nullptr;
};

TEST_F(UnitsTentTest, TheSquadComesOutEveryHalfSecondAndTheFightStartsAfterTheLastWait) {
  BuildRaid();
  AddTent();
  Begin();
  EXPECT_FALSE(body->activeSelf());
  // The purchase is played out by hand rather than through Buy, to catch the frame in which the
  // tent appears. The 5 s limit makes a failed purchase end in a failed check instead of an
  // endless loop.
  Carry(ResourceType::Wood, tentConfig->buildingCost);
  WalkTo(kTentZoneAt);
  while (body->activeSelf() == false && engine::Time::time() < 5.0) engine.Frame();
  const double bought = engine::Time::time();
  WalkTo(kTentAway);
  std::vector<double> outAt;
  bool fightingSeen = false;
  double fightAt = 0;
  while (engine::Time::time() - bought < 2.0) {
    // Notes the time of each newly filled slot in index order and stops at the first empty one, so
    // outAt[i] is the moment unit i came out.
    for (size_t i = outAt.size(); i < tent->currentUnits.size() && tent->currentUnits[i]; ++i)
      outAt.push_back(engine::Time::time() - bought);
    if (!fightingSeen && tent->isUnitsSpawned) {
      fightingSeen = true;
      fightAt = engine::Time::time() - bought;
    }
    engine.Frame();
  }
  ASSERT_EQ(outAt.size(), 3u);
  // Units are due at 0, 0.5 and 1 s. The wait after the third one still runs, so the fight opens
  // at 1.5 s and not at 1 s.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(outAt[static_cast<size_t>(i)], 0.5 * i, 0.02) << "unit " << i;
  EXPECT_NEAR(fightAt, 1.5, 0.02);
  EXPECT_EQ(UnitAt(0).hp(), 25);
  EXPECT_EQ(UnitAt(0).damage(), 6);
  EXPECT_EQ(UnitAt(0).transform().position(), tent->_unitsPositions[0]->position()) << "at its post";
  EXPECT_NEAR(glm::dot(UnitAt(0).transform().forward(), tent->_unitsPositions[0]->forward()), 1.0f, 1e-3f);
}

TEST_F(UnitsTentTest, EquipmentFollowsTheStage) {
  struct Case {
    int level, stage;
    bool helmet, armor;
  } cases[] = {{1, 0, false, false},
               {10, 1, true, false},
               {14, 1, true, false},
               {20, 2, true, true},
               {25, 2, true, true}};
  // Levels 14 and 25 lie between or beyond the thresholds and keep the stage last reached.
  for (auto& c : cases) {
    SCOPED_TRACE(c.level);
    Guarding(c.level);
    EXPECT_EQ(tent->evolutionLevel(), c.stage) << "evolution levels reached";
    EXPECT_TRUE(tent->_tentParts[static_cast<size_t>(c.stage)]->activeSelf());
    Unit& u = UnitAt(0);
    // Counts instead of naming a weapon: exactly one is out at each stage, whichever it is.
    int weapons = 0;
    for (auto& w : u._weapons) weapons += w->activeSelf() ? 1 : 0;
    EXPECT_EQ(weapons, 1);
    EXPECT_EQ(u._helmet->activeSelf(), c.helmet);
    EXPECT_EQ(u._armor->activeSelf(), c.armor);
    // Level 1 adds nothing, so level 10 gives 25 + 5 * 9 = 70.
    EXPECT_EQ(u.hp(), 25 + 5 * (c.level - 1));
  }
}

TEST_F(UnitsTentTest, AnEnemyArrivingWhileNoUnitIsFreeWalksOn) {
  BuildRaid();
  AddTent();
  Begin();
  Buy(zone, kTentZoneAt, tentConfig->buildingCost);
  Enemy& e = Incoming();  // the squad is still walking to its posts
  EXPECT_FALSE(e.unitToAttack);
  EXPECT_TRUE(fight->fightEnemies().empty());
}

TEST_F(UnitsTentTest, APairedEnemyDuelsItsUnitWhichIsFreedWhenItWins) {
  tentConfig->unitsDamage = 40;
  Guarding();
  Enemy& e = Incoming(60);
  // The enemy dies during this test, after which e must not be touched; the Ref turns false
  // instead.
  engine::Ref<Enemy> alive(&e);
  ASSERT_EQ(e.unitToAttack.get(), &UnitAt(0)) << "the first free unit in index order";
  EXPECT_EQ(UnitAt(0).enemyToAttack.get(), &e);
  EXPECT_FALSE(UnitAt(0).isReadyToFight);
  EXPECT_FALSE(e.GetComponent<engine::PathFollower>()->enabled()) << "stopped";
  engine.RunFor(1.0);
  // Taken from where the unit stands and faces now, not from its post.
  const Vector3 spot = UnitAt(0).transform().position() + UnitAt(0).transform().forward() * 2.0f;
  EXPECT_LT(glm::length(e.transform().position() - spot), 0.05f) << "in front of its unit";
  engine.RunFor(2.0);
  // The first blow leaves 20 of 60 and the second one kills.
  EXPECT_FALSE(alive) << "two blows of 40 kill 60";
  EXPECT_LT(UnitAt(0).hp(), 25) << "the enemy struck back";
  engine.RunFor(0.3);
  EXPECT_TRUE(UnitAt(0).isReadyToFight) << "free again where it stands";
  EXPECT_FALSE(UnitAt(0).canAttack);
}

TEST_F(UnitsTentTest, AnEnemyWhoseUnitDiesIsPairedAgainOrSentBackToTheRoad) {
  // One enemy blow of 100 kills a unit of 25, while units dealing 1 cannot wear down 1000. With
  // two units the enemy meets exactly one replacement and then none.
  enemyConfig->startDamage = 100;
  tentConfig->unitsCount = 2;
  tentConfig->unitsDamage = 1;
  Guarding();
  Enemy& e = Incoming(1000);
  ASSERT_EQ(e.unitToAttack.get(), &UnitAt(0));
  // Fetched while the unit is alive; the loop below only compares the address. Its limit, like the
  // next one, is a reading of the engine clock, not a duration.
  Unit* second = &UnitAt(1);
  while (e.unitToAttack.get() != second && engine::Time::time() < 20.0) engine.Frame();
  ASSERT_EQ(e.unitToAttack.get(), second) << "re-paired with the free unit";
  EXPECT_FALSE(tent->currentUnits[0]) << "the first unit died";
  EXPECT_NE(scene->Find("UnitSplat"), nullptr) << "and left its splat";
  while (tent->currentUnits[1] && engine::Time::time() < 40.0) engine.Frame();
  engine.RunFor(0.5);
  EXPECT_TRUE(fight->fightEnemies().empty()) << "no unit left: back to the road";
  engine.RunFor(2.0);
  EXPECT_TRUE(e.GetComponent<engine::PathFollower>()->enabled()) << "following the road again";
  // The whole squad is lost: the tent goes back on sale.
  EXPECT_FALSE(body->activeSelf());
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_TRUE(zone.zone->gameObject().activeSelf());
  EXPECT_EQ(zone.zone->resourcesToUnlock, tentConfig->buildingCost);
}

TEST_F(UnitsTentTest, ABlowWhoseEnemyDiedMeanwhileHurtsNobody) {
  Guarding();
  Enemy& e = Incoming(1000);
  Unit& u = UnitAt(0);
  engine::Ref<Unit> unit(&u);
  while (u.canAttack == false && engine::Time::time() < 20.0) engine.Frame();
  u.Attack();
  // Removes the enemy at once, between the start of the blow and its landing. The 0.6 s that
  // follow let the blow run out with no target.
  engine::DestroyImmediate(e.gameObject());
  engine.RunFor(0.6);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(u.isReadyToFight);
}

// The bar counts down the price of a fresh squad (not the tent's), and stays up for the next.
TEST_F(UnitsTentTest, AFreshSquadForResourcesWhileGuarding) {
  Guarding();
  const int price = tentConfig->additionalUnitsCost;
  // With equal prices the counter text could not show which of the two it is.
  ASSERT_NE(price, tentConfig->buildingCost);
  EXPECT_TRUE(bar.view->gameObject().activeSelf());
  EXPECT_EQ(bar.counter->text, std::to_string(price)) << "a fresh squad's price";
  Unit* first = &UnitAt(0);
  Carry(ResourceType::Wood, 5);
  WalkTo(kTentRefillAt);
  // Long enough for one resource: the counter drops from 2 to 1. The next 0.2 s covers the second,
  // leaving 3 of the 5 carried.
  engine.RunFor(0.15);
  EXPECT_EQ(bar.counter->text, std::to_string(price - 1)) << "what is left to pay";
  engine.RunFor(0.2);
  WalkTo(kTentAway);
  EXPECT_EQ(Carried(ResourceType::Wood), 3) << "the receiver stops once paid";
  EXPECT_TRUE(bar.view->gameObject().activeSelf()) << "the bar stays up with the fresh squad";
  EXPECT_EQ(bar.counter->text, std::to_string(price)) << "the next squad's price";
  // Covers the 1.5 s a squad needs to come out, plus the walk.
  engine.RunFor(2.0);
  // Comparing addresses is sound because the old unit still exists, so its address cannot have
  // been reused.
  EXPECT_NE(&UnitAt(0), first) << "replaced";
  EXPECT_TRUE(first->alive()) << "the old unit stays in the scene";
  EXPECT_TRUE(UnitAt(2).isReadyToFight);
}

}  // namespace
