/*
 * Spawns minions on a timed use through Boss::SpawnOnRoad, which places them and adds them to the
 * wave.
 */
#include "Scripts/Raid/BossSummon.h"

#include "Scripts/Raid/Boss.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

bool BossSummon::Use(Boss& boss) {
  const int made = boss.SpawnOnRoad(*_minion, _count);
  // Nothing is placed when the boss has no path or the template carries no Enemy; the turn then
  // goes uncounted.
  if (made == 0) return false;
  Report(boss, "summoned " + std::to_string(made) + " " + _minion->root().name());
  return true;
}

void BossSummon::Validate() const {
  BossAbility::Validate();
  if (!_minion) throw engine::ContentError(gameObject().path() + ": _minion: no enemy template is set");
  if (_count <= 0) throw engine::ContentError(gameObject().path() + ": _count must be above 0");
}

void BossSummon::Bind(engine::Binder<BossSummon>& b) {
  b.Base<BossAbility>();
  b.Field("_minion", &BossSummon::_minion);
  b.Field("_count", &BossSummon::_count);
}
