#pragma once
#include "Scripts/Buildings/HomingProjectile.h"

/// An archer's homing arrow: hurts the enemy it reaches.
class ArrowProjectile : public HomingProjectile {
 public:
  /// Flies at `enemy` at `speed` and deals `damage` on arrival.
  void AttackEnemy(Enemy* enemy, int damage, float speed);

  static void Bind(engine::Binder<ArrowProjectile>& b);

 protected:
  void Hit(Enemy& enemy) override;

 private:
  int _damage = 0;
};
