#pragma once
#include "Scripts/Raid/BossAbility.h"
#include "engine/content/Template.h"

/// Now and then the boss calls _count enemies of the _minion kind onto the road behind it;
/// they belong to the boss's wave, which is not cleared until they fall too.
class BossSummon : public BossAbility {
 public:
  engine::Ref<engine::Template> _minion;
  int _count = 2;

  void Validate() const override;
  static void Bind(engine::Binder<BossSummon>& b);

 protected:
  bool Use(Boss& boss) override;
};
