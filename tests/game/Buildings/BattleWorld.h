#pragma once
#include <memory>
#include <vector>

#include "Scripts/Buildings/Tower.h"
#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Configs/EnemyConfig.h"
#include "Scripts/Configs/TowerConfig.h"
#include "Scripts/Raid/Enemy.h"
#include "Scripts/UI/EnduranceView.h"
#include "Scripts/UI/HpBar.h"
#include "engine/path/PathCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/Lobby/LobbyWorld.h"

/// A small raid built in code: the lobby world's game manager and character in a scene that
/// is not the lobby, a straight road along +Z, enemies that stand still until moved, and
/// the pieces every battle building shares (purchase zone, refill receiver, endurance bar).
class BattleWorld : public LobbyWorld {
 protected:
  /// A purchase zone with its receiver, taking wood.
  struct PurchaseZone {
    UnlockingZone* zone = nullptr;
    ResourcesReceiver* receiver = nullptr;
  };
  /// A bar with its counter; `fill` is the bar's foreground.
  struct Bar {
    EnduranceView* view = nullptr;
    HpBar* hpBar = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* counter = nullptr;
  };
  /// The parts of a tower built by AddTower.
  struct TowerParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    PurchaseZone zone;
    Bar bar;
    ResourcesReceiver* refill = nullptr;
    engine::ParticleSystem* destroyFx = nullptr;
    std::vector<engine::GameObject*> looks;
    engine::GameObject* attackArea = nullptr;
  };

  /// Collision layers as the shipped physics settings number them.
  static constexpr int kWalkers = 1, kVolley = 2, kGround = 3;

  void SetUp() override;
  /// A static ground box on the ground layer, its top at y = 0.
  engine::GameObject& AddGround(float size = 40.0f);

  /// Starts a raid scene (not yet live) with a road from (0, 0, -50) to (0, 0, 50).
  void BuildRaid();
  /// An enemy at `at` with `hp` hit points and a collider of radius 0.5; it does not walk.
  Enemy& AddEnemy(engine::Vector3 at, int hp = 100);
  /// Live enemies made by AddEnemy.
  int LiveEnemies() const;

  PurchaseZone AddPurchaseZone(engine::Transform& parent, engine::Vector3 localAt);
  Bar AddBar(engine::Transform& parent);
  /// A refill receiver taking wood under `parent`, at `localAt`.
  ResourcesReceiver& AddReceiver(engine::Transform& parent, engine::Vector3 localAt);

  /// A tower of type T at `at`: range radius 6, `stages` looks, purchase zone 8 units to the
  /// side (-X), refill receiver 8 units the other way, each wired as the templates wire them.
  template <class T>
  T& AddTower(engine::Vector3 at, TowerParts* parts = nullptr, int stages = 3);
  void WireTower(Tower& tower, TowerParts& parts, int stages);

  /// Lets the scene run until the purchase zone has been paid and opened the building.
  void Buy(PurchaseZone& zone, engine::Vector3 zoneAt, int price);

  engine::PathCurve* road = nullptr;
  std::unique_ptr<EnemyConfig> enemyConfig;
  std::unique_ptr<TowerConfig> towerConfig;
  std::unique_ptr<BattleBuildingConfig> buildingConfig;
  std::vector<engine::Ref<Enemy>> enemies;
  std::vector<std::unique_ptr<EnemyConfig>> ownedEnemyConfigs;
};

template <class T>
T& BattleWorld::AddTower(engine::Vector3 at, TowerParts* parts, int stages) {
  TowerParts local;
  TowerParts& p = parts ? *parts : local;
  engine::Scene& s = *pending;
  p.root = &s.CreateObject("TowerBuilding");
  p.root->transform().SetPosition(at);
  p.body = &s.CreateObject("Tower", &p.root->transform());
  auto& range = p.body->AddComponent<engine::SphereCollider>();
  range.SetIsTrigger(true);
  range.SetRadius(6.0f);
  T& tower = p.body->AddComponent<T>();
  WireTower(tower, p, stages);
  return tower;
}
