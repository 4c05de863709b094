#include "Scripts/Raid/Enemy.h"

#include <algorithm>

#include "Scripts/Configs/EnemyConfig.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/EnemyViewController.h"
#include "Scripts/UI/HpBar.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/PathCurve.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/state/RunState.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {
constexpr float kEnemyTurnTime = 0.2f;
constexpr float kEnemyTurnWait = 0.15f;
constexpr float kBlowTime = 0.5f;
// The enemies belong to the run, so a fresh run starts with none. An enemy freed after the
// run's reset (late in shutdown) finds a fresh, empty list and leaves it so.
struct ExistingEnemies {
  std::vector<Enemy*> all;
};
std::vector<Enemy*>& Registry() {
  return engine::RunState::Get<ExistingEnemies>().all;
}
}  // namespace

// Registers at construction, so Existing() can return enemies whose Awake has not run yet.
Enemy::Enemy() {
  Registry().push_back(this);
}

// Fills its own slot with the last entry and drops the end, so nothing is shifted but the order
// changes: [A, B, C] without A becomes [C, B]. A loop over Existing() must not destroy enemies as
// it goes, since the list changes under it.
Enemy::~Enemy() {
  std::vector<Enemy*>& all = Registry();
  auto it = std::find(all.begin(), all.end(), this);
  if (it == all.end()) return;
  *it = all.back();
  all.pop_back();
}

const std::vector<Enemy*>& Enemy::Existing() {
  return Registry();
}

void Enemy::Awake() {
  if (!_pathFollower) _pathFollower.Reset(GetComponent<engine::PathFollower>());
  if (GameFlow* gm = GameFlow::Instance()) {
    _castleRaid.Reset(gm->GetReference<CastleRaid>());
    _raidManager.Reset(gm->GetReference<EnemyTally>());
    _path.Reset(gm->GetReference<engine::PathCurve>());
  }
  const int levelNumber = SaveLoadManager::HasRecord() ? SaveLoadManager::Record().levelNumber : 1;
  _level = std::clamp(levelNumber / _enemyConfig->levelsForLevelUp, 0, _enemyConfig->maxLevel);
}

void Enemy::Start() {
  if (_pathFollower) {
    _pathFollower->speed = _enemyConfig->movementSpeed;
    _pathFollower->path = _path;
  }
  _hp = maxHp();
  _startHp = _hp;
}

int Enemy::maxHp() const {
  return _enemyConfig->startHp + _enemyConfig->hpStepPerLevel * _level;
}

int Enemy::Heal(int amount) {
  if (_isDead || amount <= 0) return 0;
  const int before = _hp;
  _hp = std::min(maxHp(), _hp + amount);
  return std::max(0, _hp - before);
}

int Enemy::damage() const {
  return _enemyConfig->startDamage + _enemyConfig->damageStepPerLevel * _level;
}

float Enemy::ConfigSpeed() const {
  return _enemyConfig->movementSpeed;
}

// The wave number is ignored unless this is a start move. MovingToPath relies on that when it
// passes 0: the enemy still counts against the wave that spawned it.
void Enemy::Move(bool isStartMove, int waveNumber) {
  if (isStartMove) _waveNumber = waveNumber;
  _enemyViewController->Move();
  if (_pathFollower) _pathFollower->SetEnabled(true);
}

void Enemy::Stop() {
  _enemyViewController->Stop();
  if (_pathFollower) _pathFollower->SetEnabled(false);
}

void Enemy::TakeDamage(int damage) {
  if (_isDead) return;
  _hp -= damage;
  if (_hp <= 0) {
    DieSplat();
    return;
  }
  engine::Audio::PlayOneShot("enemy_hit", 0.6f, 0.15f, transform().position());
  _enemyViewController->Flinch();
  if (_hitBar && _startHp > 0) {
    if (!_hitBar->gameObject().activeSelf()) {
      _hitBar->startHp = static_cast<float>(_startHp);
      _hitBar->gameObject().SetActive(true);
      _hitBar->ResetView();
    }
    _hitBar->TakeDamage(static_cast<float>(damage));
  }
}

void Enemy::Slow(float slowMultiplier, float duration) {
  if (_isDead) return;
  if (_pathFollower) {
    // Overlapping slows multiply, but a tower that keeps hitting one enemy before each slow wears
    // off would otherwise take its speed to nothing, and a raid whose last enemy stands still on
    // the road never ends. The stack stops at a quarter of the configured speed (two halvings),
    // unless a single slow asks for less on its own.
    float& speed = _pathFollower->speed;
    speed *= slowMultiplier;
    if (slowMultiplier >= 0.0f)
      speed = std::max(speed, ConfigSpeed() * std::min(slowMultiplier, kSlowestStack));
  }
  _enemyViewController->Slow(slowMultiplier);
  _enemyViewController->Chill();
  if (_icePrisonFx) {
    _icePrisonFx->startLifetime = duration;
    if (_icePrisonFx->isPlaying()) _icePrisonFx->Clear();
    _icePrisonFx->Play();
  }
  // The last slow decides when full speed returns.
  StopRoutine("ResetMovementSpeed");
  StartRoutine("ResetMovementSpeed", ResetMovementSpeed(duration));
}

// Sets the configured speed outright instead of undoing one multiplier, so the whole stack of
// slows ends together.
engine::Routine Enemy::ResetMovementSpeed(float duration) {
  co_await engine::WaitSeconds{duration};
  if (_pathFollower) _pathFollower->speed = ConfigSpeed();
  _enemyViewController->Slow(1.0f);
}

// Also ends the run animation, so a caller that walks on afterwards has to call the view's Move
// again, as both walking routines do.
void Enemy::LookTo(engine::Vector3 target, float duration) {
  _enemyViewController->Stop();
  engine::TweenLookAt(transform(), target, duration, engine::AxisConstraint::Y, engine::Vec3::up)
      .SetEase(engine::Ease::Linear);
}

void Enemy::MoveTo(engine::Transform& target, engine::Vector3 offset, bool isStartMovement) {
  if (_isDead) return;
  StopWalking();
  StartRoutine("MoveTo", MovingTo(engine::Ref<engine::Transform>(target), offset, isStartMovement));
}

engine::Routine Enemy::MovingTo(engine::Ref<engine::Transform> target, engine::Vector3 offset,
                                bool isStartMovement) {
  engine::Vector3 targetPosition = target->position();
  LookTo(targetPosition, kEnemyTurnTime);
  co_await engine::WaitSeconds{kEnemyTurnWait};
  if (target) targetPosition = target->position();
  _enemyViewController->Move();
  // Off the road the enemy walks at its configured speed: a slow only holds it on the road.
  const engine::Vector3 destination = targetPosition + offset;
  const float duration = engine::Vec3::Distance(transform().position(), destination) / ConfigSpeed();
  engine::TweenMove(transform(), destination, duration).SetEase(engine::Ease::Linear);
  co_await engine::WaitSeconds{duration};
  if (!isStartMovement) {
    _enemyViewController->Stop();
    co_return;
  }
  if (unitToAttack) unitToAttack->OnEnemyArrived();
  if (target) LookTo(target->position() + target->forward(), kEnemyTurnTime);
  _canAttack = true;
}

// May be called every frame: _canAttack is cleared here and set again by Attacking after
// kBlowTime, so at most one blow is under way.
void Enemy::Attack() {
  if (!_canAttack || _isDead) return;
  _canAttack = false;
  StartRoutine("Attacking", Attacking());
}

engine::Routine Enemy::Attacking() {
  _enemyViewController->Attack();
  co_await engine::WaitSeconds{kBlowTime};
  _canAttack = true;
  // The pairing is read after the wait, so a blow whose unit is gone by then hits nothing.
  if (unitToAttack) unitToAttack->TakeDamage(damage());
}

void Enemy::MoveToPath() {
  if (_isDead) return;
  StopWalking();
  StartRoutine("MoveToPath", MovingToPath());
}

// The nearest road point is fixed before the turn, and the path time is looked up again on arrival
// to get the road's direction there. The last wait lets the turn finish before Move hands the
// enemy back to the path follower.
engine::Routine Enemy::MovingToPath() {
  const engine::Vector3 target = _path->GetClosestPointOnPath(transform().position());
  LookTo(target, kEnemyTurnTime);
  co_await engine::WaitSeconds{kEnemyTurnWait};
  _enemyViewController->Move();
  const float duration = engine::Vec3::Distance(transform().position(), target) / ConfigSpeed();
  engine::TweenMove(transform(), target, duration).SetEase(engine::Ease::Linear);
  co_await engine::WaitSeconds{duration};
  const float t = _path->GetClosestTimeOnPath(transform().position());
  engine::TweenRotate(transform(), _path->GetRotation(t, engine::EndOfPathInstruction::Loop), kEnemyTurnTime)
      .SetEase(engine::Ease::Linear);
  co_await engine::WaitSeconds{kEnemyTurnTime};
  Move(false, 0);
}

void Enemy::StopWalking() {
  // One walk at a time. An enemy paired again, or sent back to the road, while still on its
  // way kept the earlier glide, which went on dragging it towards a unit far off, and the
  // earlier walk back switched road following on in the middle of a duel: the follower then
  // put it where its distance said, past the castle's trigger, and the raid never ended.
  StopRoutine("MoveTo");
  StopRoutine("MoveToPath");
  engine::TweenManager::Current().KillTweensOf(transform());
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
  if (_isDead || _isExploding) return;
  if (!other.GetComponentInParent<CastleRaid>()) return;
  // Set before the swell starts, so touching a second castle collider cannot start another
  // explosion. The damage itself waits for CastleHit.
  _isExploding = true;
  Stop();
  _enemyViewController->Explode([this] { CastleHit(); });
}

void Enemy::CastleHit() {
  // Killed while swelling: the splat already removed it, and the castle is spared.
  if (_isDead) return;
  // The castle is hit before Die reports the removal. If this was the last enemy, the raid manager
  // then checks hit points that already include this blow and does not declare a win for a castle
  // that just fell.
  if (_castleRaid) _castleRaid->TakeDamage(damage());
  Die();
}

void Enemy::DieSplat() {
  if (_isDead) return;
  engine::Audio::PlayOneShot("enemy_death", 0.8f, 0.12f, transform().position());
  _enemyViewController->DieSplat();
  Die();
}

void Enemy::Die() {
  if (_isDead) return;
  // Set before the manager is told, so a call that comes back here during the report returns at
  // once.
  _isDead = true;
  if (_raidManager) _raidManager->UpdateEnemiesInWavesCount(_waveNumber);
  engine::Destroy(gameObject());
}

// The configuration is tested for null first, since the next check reads through it; fail throws,
// so later checks rely on earlier ones.
void Enemy::Validate() const {
  auto fail = [this](const std::string& field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_enemyConfig) fail("_enemyConfig", "the enemy's configuration is not set");
  if (_enemyConfig->levelsForLevelUp <= 0) fail("_enemyConfig", "levelsForLevelUp must be above 0");
  if (!_enemyViewController) fail("_enemyViewController", "the enemy's view controller is not set");
}

void Enemy::Bind(engine::Binder<Enemy>& b) {
  b.Field("_pathFollower", &Enemy::_pathFollower);
  b.Field("_enemyViewController", &Enemy::_enemyViewController);
  b.Field("_enemyConfig", &Enemy::_enemyConfig);
  b.Field("_hitBar", &Enemy::_hitBar);
  b.Field("_icePrisonFx", &Enemy::_icePrisonFx);
  b.Property("level", &Enemy::level);
  b.Property("waveNumber", &Enemy::waveNumber);
  b.Property("hp", &Enemy::hp);
  b.Property("maxHp", &Enemy::maxHp);
  b.Property("damage", &Enemy::damage);
  b.Property("isDead", &Enemy::isDead);
  b.Property("isExploding", &Enemy::isExploding);
  b.Method("TakeDamage", &Enemy::TakeDamage);
}
