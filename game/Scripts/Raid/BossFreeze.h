#pragma once
#include "Scripts/Raid/BossAbility.h"

/// Now and then the boss freezes the nearest working tower within _radius: it stops attacking
/// for _duration seconds.
class BossFreeze : public BossAbility {
 public:
  float _radius = 9.0f;
  float _duration = 3.0f;

  void Validate() const override;
  static void Bind(engine::Binder<BossFreeze>& b);

 protected:
  bool Use(Boss& boss) override;
};
