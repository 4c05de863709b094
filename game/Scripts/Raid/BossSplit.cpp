/*
 * Acts on the boss's death: Boss::TakeDamage calls OnKilled before applying the killing hit, so
 * SpawnOnRoad still has the boss's road position and wave to work from.
 */
#include "Scripts/Raid/BossSplit.h"

#include "Scripts/Raid/Boss.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

void BossSplit::OnKilled(Boss& boss) {
  const int made = boss.SpawnOnRoad(*_splitInto, _count);
  if (made > 0) Report(boss, "split into " + std::to_string(made) + " " + _splitInto->root().name());
}

void BossSplit::Validate() const {
  BossAbility::Validate();
  // OnKilled dereferences the template without a test and relies on this check.
  if (!_splitInto) throw engine::ContentError(gameObject().path() + ": _splitInto: no enemy template is set");
  if (_count <= 0) throw engine::ContentError(gameObject().path() + ": _count must be above 0");
}

void BossSplit::Bind(engine::Binder<BossSplit>& b) {
  b.Base<BossAbility>();
  b.Field("_splitInto", &BossSplit::_splitInto);
  b.Field("_count", &BossSplit::_count);
}
