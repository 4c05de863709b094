#pragma once
#include <vector>

#include "Scripts/Raid/Duelist.h"
#include "Scripts/Raid/EnemyTally.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class ParticleSystem;
class PathCurve;
class PathFollower;
}  // namespace engine
class CastleRaid;
class EnemyConfig;
class EnemyViewController;
class HpBar;

/// One enemy of a raid: walks the level's road towards the castle, takes hits, slows and
/// duels from the battle buildings, and is removed once, either killed (with a splat) or
/// exploded against the castle. Either way the raid manager hears of it exactly once.
class Enemy : public engine::Component {
 public:
  Enemy();
  ~Enemy() override;

  /// Every enemy of the run that exists, in whatever scene (or none) and whatever state, in no
  /// set order: views that look for enemies each frame filter this short list rather than walk
  /// every object of the scene. A fresh run (engine::RunState::Reset) starts with none.
  static const std::vector<Enemy*>& Existing();

  /// Moves the enemy along the road; taken from the same object when left empty.
  engine::Ref<engine::PathFollower> _pathFollower;
  engine::Ref<EnemyViewController> _enemyViewController;
  engine::Ref<EnemyConfig> _enemyConfig;
  /// Shown while the enemy is slowed.
  engine::Ref<engine::ParticleSystem> _icePrisonFx;
  /// A small bar over the figure, hidden until its first hit (a boss has its own instead).
  engine::Ref<HpBar> _hitBar;

  /// The melee unit this enemy duels (set by the tent's fight controller), or none.
  engine::Ref<Duelist> unitToAttack;

  /// Starts or resumes following the road; a start move also records the spawning wave.
  void Move(bool isStartMove, int waveNumber);
  /// Stands still: road following off, run animation off.
  void Stop();
  /// Loses hit points; at 0 or below the enemy dies with a splat (once).
  virtual void TakeDamage(int damage);
  /// Overlapping slows stack down to this share of the configured speed, no further.
  static constexpr float kSlowestStack = 0.25f;
  /// Multiplies the road speed (slows stack, to kSlowestStack at most unless one slow alone asks
  /// for less) and restarts the timer back to full speed.
  void Slow(float slowMultiplier, float duration);
  /// Walks off the road to target + offset at the configured speed; a start movement ends
  /// ready to duel the paired unit.
  void MoveTo(engine::Transform& target, engine::Vector3 offset, bool isStartMovement);
  /// Starts one blow at the paired unit, if the enemy may strike now.
  void Attack();
  /// Walks back to the nearest point of the road, turns along it and resumes following.
  void MoveToPath();
  /// Turns about the vertical axis to face `target` over `duration` seconds.
  void LookTo(engine::Vector3 target, float duration);

  int level() const { return _level; }
  int waveNumber() const { return _waveNumber; }
  int hp() const { return _hp; }
  /// Hit points at spawn, for the enemy's level.
  int maxHp() const;
  /// Gains hit points up to maxHp; returns how many it gained (none once dead).
  int Heal(int amount);
  bool canAttack() const { return _canAttack; }
  /// Damage dealt to the castle or a unit.
  int damage() const;
  /// Killed or exploded: further hits, slows and explosions are ignored.
  bool isDead() const { return _isDead; }
  bool isExploding() const { return _isExploding; }

  void Validate() const override;

  static void Bind(engine::Binder<Enemy>& b);

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  /// Removes the enemy and tells the raid manager; runs once.
  void Die();
  void DieSplat();

  /// Back to the configured speed after `duration` (the timer of slows and charges).
  engine::Routine ResetMovementSpeed(float duration);
  float ConfigSpeed() const;

  int _hp = 0;
  bool _isDead = false;
  engine::Ref<EnemyTally> _raidManager;

 private:
  engine::Routine MovingTo(engine::Ref<engine::Transform> target, engine::Vector3 offset,
                           bool isStartMovement);
  engine::Routine Attacking();
  engine::Routine MovingToPath();
  /// Ends a walk to a unit or back to the road still under way, with its turn and glide.
  void StopWalking();
  void CastleHit();

  int _level = 0;
  int _waveNumber = 0;
  engine::Ref<engine::PathCurve> _path;
  engine::Ref<CastleRaid> _castleRaid;
  bool _canAttack = false;
  int _startHp = 0;
  bool _isExploding = false;
};
