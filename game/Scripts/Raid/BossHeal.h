#pragma once
#include "Scripts/Raid/BossAbility.h"

/// Now and then the boss mends the other enemies within _radius of it: each gets back _share
/// of its full hit points, never above full. Not itself.
class BossHeal : public BossAbility {
 public:
  float _radius = 6.0f;
  float _share = 0.3f;

  void Validate() const override;
  static void Bind(engine::Binder<BossHeal>& b);

 protected:
  bool Use(Boss& boss) override;
};
