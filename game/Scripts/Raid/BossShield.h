#pragma once
#include "Scripts/Raid/BossAbility.h"
#include "engine/core/GameObject.h"

/// Now and then the boss raises a shield that turns every hit aside (arrows, ice, traps and
/// blades alike) for _duration seconds, shown by _shieldView while it holds.
class BossShield : public BossAbility {
 public:
  float _duration = 2.5f;
  /// Shown while the shield holds; may be left empty.
  engine::Ref<engine::GameObject> _shieldView;

  bool TurnAside() override;
  /// Hits turned aside so far.
  int blocked() const { return _blocked; }

  void Validate() const override;
  static void Bind(engine::Binder<BossShield>& b);

 protected:
  bool Use(Boss& boss) override;

 private:
  engine::Routine Hold();
  bool _up = false;
  int _blocked = 0;
};
