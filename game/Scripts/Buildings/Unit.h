#pragma once
#include <vector>

#include "Scripts/Raid/Duelist.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

class Enemy;
class UnitAnimationsController;

/// One melee fighter of a units tent: walks to its guard post, waits there until the fight
/// area pairs it with an enemy, then trades blows with that enemy until one of them dies.
class Unit : public Duelist {
 public:
  engine::Ref<UnitAnimationsController> _unitAnimationsController;
  /// Worn from unit level 3.
  engine::Ref<engine::GameObject> _armor;
  /// Worn from unit level 2.
  engine::Ref<engine::GameObject> _helmet;
  /// One of them is carried from unit level 1.
  std::vector<engine::Ref<engine::GameObject>> _weapons;
  /// Left on the ground when the unit dies.
  engine::Ref<engine::GameObject> _splat;

  /// Standing at its post with no enemy: the fight area may pair it.
  bool isReadyToFight = false;
  /// May start a blow; set by the arriving enemy and at the end of every blow.
  bool canAttack = false;
  /// The enemy it is paired with.
  engine::Ref<Enemy> enemyToAttack;

  /// Seconds from a blow's start to its hit.
  static constexpr float kBlowTime = 0.5f;

  /// Equips by level (weapon, then helmet, then armour), stores the values and sends the unit
  /// to its post.
  void Initialize(int hp, float movementSpeed, int damage, int level, engine::Transform* startPosition);
  /// Walks to `target`; with `isStartMovement` it then faces the way the target faces and
  /// becomes ready to fight.
  void MoveTo(engine::Transform* target, bool isStartMovement);
  /// Loses hit points; at 0 or below it dies once, leaving its splat behind.
  void TakeDamage(int damage) override;
  /// The paired enemy has walked up: the unit may strike.
  void OnEnemyArrived() override { canAttack = true; }
  /// Starts a blow at its enemy when it may; the blow lands kBlowTime later.
  void Attack();

  int hp() const { return _hp; }
  int damage() const { return _damage; }
  float movementSpeed() const { return _movementSpeed; }
  bool isDead() const { return _isDead; }

  static void Bind(engine::Binder<Unit>& b);

 private:
  engine::Routine MoveToCoroutine(engine::Ref<engine::Transform> target, bool isStartMovement);
  engine::Routine Blow();
  void LookTo(engine::Vector3 point, float duration);

  float _movementSpeed = 0.0f;
  int _hp = 0;
  int _damage = 0;
  bool _isDead = false;
};
