#pragma once
#include "Scripts/Buildings/HomingProjectile.h"

/// An ice tower's homing shot: slows the enemy it reaches.
class IceProjectile : public HomingProjectile {
 public:
  /// Flies at `enemy` at `speed`; on arrival slows it by `slowMultiplier` (clamped to [0, 1])
  /// for `duration` seconds.
  void SlowEnemy(Enemy* enemy, float slowMultiplier, float duration, float speed);

  static void Bind(engine::Binder<IceProjectile>& b);

 protected:
  void Hit(Enemy& enemy) override;

 private:
  float _slowMultiplier = 1.0f;
  float _duration = 0.0f;
};
