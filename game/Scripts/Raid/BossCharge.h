#pragma once
#include "Scripts/Raid/BossAbility.h"

/// Now and then the boss rushes down the road: its speed times _speedMultiplier for _duration
/// seconds. Only on the road: a boss held in a duel waits for the next turn.
class BossCharge : public BossAbility {
 public:
  float _speedMultiplier = 2.5f;
  float _duration = 1.5f;

  void Validate() const override;
  static void Bind(engine::Binder<BossCharge>& b);

 protected:
  bool Use(Boss& boss) override;
};
