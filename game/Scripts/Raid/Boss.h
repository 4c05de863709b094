#pragma once
#include "Scripts/Raid/Enemy.h"

namespace engine {
class Template;
}
class HpBar;

/// An enemy with its own hit-point bar floating above it, and the abilities authored beside it
/// (BossReaction components), which act through the calls below.
class Boss : public Enemy {
 public:
  engine::Ref<HpBar> _hpBar;

  /// Shows the hit on the bar, then takes it like any enemy; a hit while an ability turns hits
  /// aside does nothing. Before the killing hit lands the abilities hear of the death.
  void TakeDamage(int damage) override;

  /// On the road: runs at `multiplier` times its speed for `seconds` (a slow or the next charge
  /// ends it early). False when not walking the road.
  bool Charge(float multiplier, float seconds);
  /// Places `count` enemies of that kind on the road a step behind the boss, one after the
  /// other, walking; they count in the boss's wave. Returns how many were placed.
  int SpawnOnRoad(const engine::Template& kind, int count);

  static void Bind(engine::Binder<Boss>& b);

 protected:
  void Start() override;
};
