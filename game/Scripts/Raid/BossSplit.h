#pragma once
#include "Scripts/Raid/BossAbility.h"
#include "engine/content/Template.h"

/// Killed, the boss bursts into _count enemies of the _splitInto kind where it fell; they
/// belong to its wave. It has no timer of its own.
class BossSplit : public BossAbility {
 public:
  engine::Ref<engine::Template> _splitInto;
  int _count = 2;

  BossSplit() { _interval = 0.0f; }

  void OnKilled(Boss& boss) override;

  void Validate() const override;
  static void Bind(engine::Binder<BossSplit>& b);

 protected:
  bool Use(Boss&) override { return false; }
};
