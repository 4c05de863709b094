/*
 * Assembles raid scenes in code so tests can run battle buildings without authored assets. SetUp
 * makes the configurations and collision rules, BuildRaid opens the pending scene with its road,
 * and the Add helpers fill that scene; WireTower then joins a tower to its zone, bar and refill
 * receiver. BuildRaid has to come first, because the tower, zone, bar and receiver helpers
 * dereference `pending` unchecked, while AddGround and AddEnemy fall back to the active scene. Buy
 * needs a running scene, as it walks the character and advances time. Components get raw pointers
 * to configurations that the fixture owns.
 */
#include "game/Buildings/BattleWorld.h"

#include "Scripts/Raid/EnemyViewController.h"
#include "Scripts/UI/TextCounter.h"
#include "engine/animation/Animator.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/PhysicsWorld.h"

using engine::GameObject;
using engine::Vector3;

void BattleWorld::SetUp() {
  LobbyWorld::SetUp();
  enemyConfig = std::make_unique<EnemyConfig>();
  towerConfig = std::make_unique<TowerConfig>();
  towerConfig->cost = 3;
  towerConfig->endurance = 4;
  towerConfig->enduranceStepPerShot = 1;
  towerConfig->shootCooldown = 1.0f;
  buildingConfig = std::make_unique<BattleBuildingConfig>();
  // The shipped matrix: walkers never meet walkers; the volley meets only walkers and the
  // ground, which meets nothing else.
  auto& physics = engine::PhysicsWorld::Current();
  physics.SetLayersMeet(kWalkers, kWalkers, false);
  physics.SetLayersMeet(kVolley, 0, false);
  // The volley is absent from this list, so the loop leaves its pairing with the ground as it was.
  for (int other : {0, kWalkers, kGround}) physics.SetLayersMeet(kGround, other, false);
}

GameObject& BattleWorld::AddGround(float size) {
  engine::Scene& s = pending ? *pending : engine::Engine::Instance().activeScene();
  GameObject& ground = s.CreateObject("Ground");
  ground.SetLayer(kGround);
  ground.AddComponent<engine::BoxCollider>().SetSize({size, 1.0f, size});
  // The box is 1 high and centred on its position, so a centre at -0.5 puts the top at -0.5 + 0.5
  // = 0.
  ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
  return ground;
}

void BattleWorld::BuildRaid() {
  Build("Level 1");
  // A test may build several raids; without this, LiveEnemies would go on looking at the previous
  // raid's list. The owned configurations are kept, so pointers held by earlier enemies stay
  // valid.
  enemies.clear();
  GameObject& r = pending->CreateObject("Road");
  road = &r.AddComponent<engine::PathCurve>();
  road->SetPoints({{0, 0, -50}, {0, 0, -20}, {0, 0, 20}, {0, 0, 50}});
  Link(road);
}

Enemy& BattleWorld::AddEnemy(Vector3 at, int hp) {
  engine::Scene& s = pending ? *pending : engine::Engine::Instance().activeScene();
  GameObject& go = s.CreateObject("Enemy");
  // Filled in while inactive: a live enemy wakes, and reads its configuration, when added.
  go.SetActive(false);
  go.SetLayer(kWalkers);
  go.transform().SetPosition(at);
  auto& collider = go.AddComponent<engine::SphereCollider>();
  collider.SetRadius(0.5f);
  // The follower is present but disabled: the enemy stays put, yet tests can still read the speed
  // set on it.
  go.AddComponent<engine::PathFollower>().SetEnabled(false);
  auto& animator = go.AddComponent<engine::Animator>();
  auto& view = go.AddComponent<EnemyViewController>();
  view._animator.Reset(&animator);
  // Each enemy gets its own configuration, so a test may give two enemies different hit points.
  auto config = std::make_unique<EnemyConfig>();
  // Movement speed is the one value taken from the shared configuration, so change `enemyConfig`
  // before adding the enemy.
  config->movementSpeed = enemyConfig->movementSpeed;
  config->startHp = hp;
  config->hpStepPerLevel = 0;
  auto& enemy = go.AddComponent<Enemy>();
  enemy._enemyViewController.Reset(&view);
  enemy._enemyConfig.Reset(config.get());
  // Moving the unique_ptr does not move the configuration itself, so the pointer given to the
  // enemy above still holds, even when the vector grows.
  ownedEnemyConfigs.push_back(std::move(config));
  enemies.emplace_back(&enemy);
  go.SetActive(true);
  return enemy;
}

// Destroyed enemies are not erased from the list; the count comes from testing each reference.
int BattleWorld::LiveEnemies() const {
  int n = 0;
  for (auto& e : enemies)
    if (e) ++n;
  return n;
}

BattleWorld::PurchaseZone BattleWorld::AddPurchaseZone(engine::Transform& parent, Vector3 localAt) {
  engine::Scene& s = *pending;
  PurchaseZone z;
  GameObject& go = s.CreateObject("PurchaseZone", &parent);
  go.transform().SetLocalPosition(localAt);
  auto& volume = go.AddComponent<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  // The single value fills all three axes, so the trigger reaches 1 unit from its centre each way
  // when its parents are unscaled.
  volume.SetSize(Vector3{2.0f});
  z.receiver = &go.AddComponent<ResourcesReceiver>();
  z.zone = &go.AddComponent<UnlockingZone>();
  z.zone->_unlockType = UnlockType::Resource;
  z.zone->_resourceType = ResourceType::Wood;
  z.zone->_resourcesReceiver.Reset(z.receiver);
  return z;
}

BattleWorld::Bar BattleWorld::AddBar(engine::Transform& parent) {
  engine::Scene& s = *pending;
  Bar b;
  GameObject& go = s.CreateObject("EnduranceBar", &parent);
  b.fill = &s.CreateObject("Fill", &go.transform()).AddComponent<engine::Image>();
  b.counter = &s.CreateObject("Counter", &go.transform()).AddComponent<engine::Text>();
  b.hpBar = &go.AddComponent<HpBar>();
  b.hpBar->_fg.Reset(b.fill);
  auto& counter = go.AddComponent<TextCounter>();
  counter._text.Reset(b.counter);
  b.view = &go.AddComponent<EnduranceView>();
  b.view->_enduranceBar.Reset(b.hpBar);
  b.view->_textCounter.Reset(&counter);
  // The bar is handed back hidden, with its references already set; a test that wants to see it
  // has to let something activate it.
  go.SetActive(false);
  return b;
}

ResourcesReceiver& BattleWorld::AddReceiver(engine::Transform& parent, Vector3 localAt) {
  GameObject& go = pending->CreateObject("Refill", &parent);
  go.transform().SetLocalPosition(localAt);
  auto& volume = go.AddComponent<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  volume.SetSize(Vector3{2.0f});
  auto& receiver = go.AddComponent<ResourcesReceiver>();
  // The resource type is set on the receiver itself here, whereas AddPurchaseZone sets it on the
  // unlocking zone.
  receiver._resourceType = ResourceType::Wood;
  return receiver;
}

// Expects `p.root` and `p.body` to be set already, as AddTower does. Looks are appended to
// `p.looks` and `_towerParts` in the same order, so an index means the same stage in both.
void BattleWorld::WireTower(Tower& tower, TowerParts& p, int stages) {
  engine::Scene& s = *pending;
  for (int i = 0; i < stages; ++i) {
    GameObject& look = s.CreateObject("Look " + std::to_string(i), &p.body->transform());
    look.SetActive(false);
    p.looks.push_back(&look);
    tower._towerParts.emplace_back(&look);
  }
  p.attackArea = &s.CreateObject("AttackArea", &p.body->transform());
  p.refill = &AddReceiver(p.body->transform(), {8.0f, 0.0f, 0.0f});
  GameObject& fx = s.CreateObject("DestroyFx", &p.body->transform());
  p.destroyFx = &fx.AddComponent<engine::ParticleSystem>();
  p.destroyFx->playOnAwake = false;
  // Zone and bar hang from the root rather than the body, so hiding the body does not hide them.
  // At x = -8 with half width 1 the zone spans -9 to -7, outside the range radius of 6 that
  // AddTower sets.
  p.zone = AddPurchaseZone(p.root->transform(), {-8.0f, 0.0f, 0.0f});
  p.bar = AddBar(p.root->transform());
  tower._config.Reset(towerConfig.get());
  tower._progressionConfig.Reset(buildingConfig.get());
  tower._attackArea.Reset(p.attackArea);
  tower._enduranceBar.Reset(p.bar.view);
  tower._resourcesReceiver.Reset(p.refill);
  tower._unlockingZone.Reset(p.zone.zone);
  tower._destroyFx.Reset(p.destroyFx);
  // The listeners capture these references by value. `p` may be a local of AddTower, so capturing
  // it by reference would leave the listeners with a dangling one.
  engine::Ref<Tower> t(&tower);
  engine::Ref<GameObject> shown(p.body);
  // What the templates author: the zone shows the tower and arms it; the refill receiver
  // counts and shows each resource.
  p.zone.zone->unlockEvent.AddListener([t, shown] {
    // The body is shown first, so Activate runs on an active object.
    shown->SetActive(true);
    t->Activate();
  });
  p.refill->onThrowEvent.AddListener([t] { t->UpdateEnduranceCount(); });
  p.refill->afterThrowEvent.AddListener([t] { t->UpdateEnduranceView(); });
}

void BattleWorld::Buy(PurchaseZone& zone, Vector3 zoneAt, int price) {
  Carry(ResourceType::Wood, price);
  WalkTo(zoneAt);
  // The wait grows with the price: a price of 3 gives 0.1 * 3 + 0.6 = 0.9 s.
  engine.RunFor(0.1 * price + 0.6);
  // Leaves the character far from the battle, well beyond the road's start at z = -50.
  WalkTo({0.0f, 0.0f, -200.0f});
  // A fatal assertion returns from Buy alone; the calling test carries on unless it checks for the
  // failure.
  ASSERT_FALSE(zone.zone->gameObject().activeSelf()) << "the zone did not open";
}
