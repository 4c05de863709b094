#pragma once
#include "Scripts/Raid/Enemy.h"

class HpBar;

/// An enemy with its own hit-point bar floating above it.
class Boss : public Enemy {
 public:
  engine::Ref<HpBar> _hpBar;

  /// Shows the hit on the bar, then takes it like any enemy.
  void TakeDamage(int damage) override;

  static void Bind(engine::Binder<Boss>& b);

 protected:
  void Start() override;
};
