/*
 * Walks a melee unit to its post and lets it trade blows, with two named routines doing the timed
 * work. Initialize equips the unit and sends it off through MoveTo, and the walk ends by raising
 * isReadyToFight. From then on enemyToAttack and canAttack decide what Attack does, and both are
 * also set from outside the class.
 */
#include "Scripts/Buildings/Unit.h"

#include <algorithm>

#include "Scripts/Buildings/UnitAnimationsController.h"
#include "Scripts/Raid/Enemy.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"

namespace {
const char* const kMoveRoutine = "MoveToCoroutine";
const char* const kBlowRoutine = "Blow";
constexpr float kUnitTurnTime = 0.2f;
// Shorter than the turn itself, so the unit sets off 0.05 s before it has finished turning.
constexpr float kUnitTurnWait = 0.15f;
}  // namespace

void Unit::Initialize(int hp, float movementSpeed, int damage, int level, engine::Transform* startPosition) {
  // The checks add up: level 2 gives a weapon and the helmet, level 3 the armour as well.
  if (level >= 1 && !_weapons.empty()) {
    const int pick = engine::Random::Global().Range(0, static_cast<int>(_weapons.size()));
    if (auto& weapon = _weapons[static_cast<size_t>(pick)]) weapon->SetActive(true);
  }
  if (level >= 2 && _helmet) _helmet->SetActive(true);
  if (level >= 3 && _armor) _armor->SetActive(true);
  _movementSpeed = movementSpeed;
  _hp = hp;
  _damage = damage;
  MoveTo(startPosition, true);
}

void Unit::MoveTo(engine::Transform* target, bool isStartMovement) {
  StartRoutine(kMoveRoutine, MoveToCoroutine(engine::Ref<engine::Transform>(target), isStartMovement));
}

void Unit::LookTo(engine::Vector3 point, float duration) {
  if (_unitAnimationsController) _unitAnimationsController->SetIdle();
  engine::TweenLookAt(transform(), point, duration, engine::AxisConstraint::Y, engine::Vec3::up)
      .SetEase(engine::Ease::Linear);
}

engine::Routine Unit::MoveToCoroutine(engine::Ref<engine::Transform> target, bool isStartMovement) {
  // A unit given no post has nowhere to walk (the tent has fewer posts than units).
  if (!target) co_return;
  LookTo(target->position(), kUnitTurnTime);
  co_await engine::WaitSeconds{kUnitTurnWait};
  // The post may have been destroyed during the wait, so the reference is tested again.
  if (!target) co_return;
  if (_unitAnimationsController) _unitAnimationsController->SetRunning();
  const engine::Vector3 destination = target->position();
  const float distance = glm::length(destination - transform().position());
  // A unit that cannot walk is placed at once rather than never arriving.
  const float travel = _movementSpeed > 0.0f ? distance / _movementSpeed : 0.0f;
  engine::TweenMove(transform(), destination, travel).SetEase(engine::Ease::Linear);
  // The wait matches the tween's length: 10 units of distance at speed 4 take 2.5 s for both.
  co_await engine::WaitSeconds{travel};
  if (!isStartMovement) {
    if (_unitAnimationsController) _unitAnimationsController->SetIdle();
    co_return;
  }
  // The unit now stands on the post, so it needs a point ahead of it to turn towards.
  if (target) LookTo(target->position() + target->forward(), kUnitTurnTime);
  co_await engine::WaitSeconds{kUnitTurnTime};
  isReadyToFight = true;
}

void Unit::TakeDamage(int damage) {
  _hp -= damage;
  if (_hp > 0 || _isDead) return;
  // Keeps further hits from running the death steps twice, as _hp simply goes on falling below 0.
  _isDead = true;
  if (_splat) {
    _splat->SetActive(true);
    // Detached before the unit is destroyed, since a child would go with it.
    _splat->transform().SetParent(nullptr, true);
  }
  engine::Destroy(gameObject());
}

void Unit::Attack() {
  if (!canAttack) return;
  // Locks out further blows until Blow reopens it, so calls that come during the 0.5 s are
  // ignored.
  canAttack = false;
  if (_unitAnimationsController) _unitAnimationsController->Attack();
  StartRoutine(kBlowRoutine, Blow());
}

engine::Routine Unit::Blow() {
  co_await engine::WaitSeconds{kBlowTime};
  canAttack = true;
  // The enemy is looked up when the blow lands; if it died meanwhile, the blow hits nothing.
  if (enemyToAttack) enemyToAttack->TakeDamage(_damage);
}

void Unit::Bind(engine::Binder<Unit>& b) {
  b.Field("_unitAnimationsController", &Unit::_unitAnimationsController);
  b.Field("_armor", &Unit::_armor);
  b.Field("_helmet", &Unit::_helmet);
  b.Field("_weapons", &Unit::_weapons);
  b.Field("_splat", &Unit::_splat);
  b.Field("isReadyToFight", &Unit::isReadyToFight);
  b.Field("canAttack", &Unit::canAttack);
  b.Property("_hp", &Unit::hp);
  b.Property("_damage", &Unit::damage);
  b.Property("_movementSpeed", &Unit::movementSpeed);
  b.Property("_isDead", &Unit::isDead);
  b.Method("Attack", &Unit::Attack);
}
