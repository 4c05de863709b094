#pragma once
#include "Scripts/Buildings/Tower.h"
#include "engine/content/Template.h"

class TowerIceConfig;

/// The slowing tower: one homing ice shot per target, each target then going to the back of
/// the queue; at the last stage a strip of ice sweeps across its attack area instead.
class TowerIce : public Tower {
 public:
  engine::Ref<TowerIceConfig> _towerIceConfig;
  /// A shot carrying an IceProjectile.
  engine::Ref<engine::Template> _iceProjectilePrefab;
  /// An ice strip carrying an IcePath and a particle system.
  engine::Ref<engine::Template> _icePathPrefab;
  engine::Ref<engine::Transform> _projectilesSpawnPoint;
  float _iceProjectileSpeed = 150.0f;

  /// Start and end of the strip's sweep, local to the attack area.
  static constexpr engine::Vector3 kSweepFrom{-0.5f, 0.0f, -0.2f};
  static constexpr engine::Vector3 kSweepTo{0.5f, 0.0f, -0.2f};
  static constexpr float kSweepTime = 0.5f;

  /// Speed factor at the tower's level (not clamped: above 100 % it turns negative).
  float slowMultiplier() const;
  /// Seconds a slow lasts at the tower's level.
  float slowDuration() const;

  void Validate() const override;

  static void Bind(engine::Binder<TowerIce>& b);

 protected:
  void Attack(std::vector<engine::Ref<Enemy>> enemiesToAttack) override;
  void SpecialAttack() override;
};
