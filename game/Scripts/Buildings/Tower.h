#pragma once
#include <vector>

#include "Scripts/Raid/Freezable.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
}
class BattleBuildingConfig;
class Enemy;
class EnduranceView;
class ResourcesReceiver;
class TowerConfig;
class UnlockingZone;

/// Base of the shooting towers. Hidden behind its purchase zone until bought; then, every
/// tenth of a second, it attacks the enemies in its trigger volume, waits its cooldown and
/// spends endurance. Exhausted, it plays its destruction effect and goes back on sale; the
/// player refills endurance through its receiver, one resource at a time.
class Tower : public Freezable {
 public:
  engine::Ref<TowerConfig> _config;
  /// Only evolutionLevels is read.
  engine::Ref<BattleBuildingConfig> _progressionConfig;
  /// One look per evolution stage; index = stage.
  std::vector<engine::Ref<engine::GameObject>> _towerParts;
  /// Where the area effects of the special attacks go.
  engine::Ref<engine::GameObject> _attackArea;
  engine::Ref<EnduranceView> _enduranceBar;
  engine::Ref<ResourcesReceiver> _resourcesReceiver;
  engine::Ref<UnlockingZone> _unlockingZone;
  engine::Ref<engine::ParticleSystem> _destroyFx;

  /// Seconds between two attack attempts.
  static constexpr float kAttemptInterval = 0.1f;

  /// The record's level of this tower (from 1).
  int level() const;
  /// Arms the bought tower: full endurance, the look of its stage and the attack loop.
  void Activate();
  /// One resource thrown in: one more endurance point; the receiver stops once full.
  void UpdateEnduranceCount();
  /// The receiver's interval after a resource: the bar grows one point; at full it resets
  /// and the cooldown starts over.
  void UpdateEnduranceView();

  int evolutionLevel() const { return _evolutionLevel; }
  int endurance() const { return _endurance; }
  bool canAttack() const { return _canAttack; }
  const std::vector<engine::Ref<Enemy>>& collideEnemies() const { return _collideEnemies; }

  /// A boss's frost: no attack for `seconds`; the cooldown and endurance wait with it.
  void Freeze(float seconds) override;
  bool isFrozen() const override { return _frozen; }

  void Validate() const override;

  static void Bind(engine::Binder<Tower>& b);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  /// Shows the look of the current stage only.
  void SetupView();
  /// A new list of the enemies to attack now, by stage.
  std::vector<engine::Ref<Enemy>> GetEnemiesToAttack() const;
  virtual void Attack(std::vector<engine::Ref<Enemy>> enemiesToAttack);
  virtual void SpecialAttack();

  std::vector<engine::Ref<Enemy>> _collideEnemies;

 private:
  /// Drops the enemies that died or were hidden while in range.
  void PruneContacts();
  void TryAttack();
  void Exhaust();
  engine::Routine Attacking();
  engine::Routine WaitForAttack();
  engine::Routine Thaw(float seconds);

  bool _canAttack = true;
  bool _frozen = false;
  int _evolutionLevel = 0;
  int _endurance = 0;
  /// What the bar and its counter show: a portion counts once its interval has passed, as
  /// the bar has always shown it, while `_endurance` counts it as soon as it is paid.
  int _shownEndurance = 0;
};
