/*
 * Turns a timed use into a burst of speed by handing the multiplier and duration to Boss::Charge,
 * which owns the speed change and its reset.
 */
#include "Scripts/Raid/BossCharge.h"

#include <cstdio>

#include "Scripts/Raid/Boss.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

bool BossCharge::Use(Boss& boss) {
  // Charge refuses while the boss is dead, exploding or not following the road; leaving before
  // Report keeps that turn from counting against _maxUses.
  if (!boss.Charge(_speedMultiplier, _duration)) return false;
  char what[64];
  std::snprintf(what, sizeof what, "charged at x%.1f speed for %.1f s", static_cast<double>(_speedMultiplier),
                static_cast<double>(_duration));
  Report(boss, what);
  return true;
}

void BossCharge::Validate() const {
  BossAbility::Validate();
  if (_speedMultiplier <= 0.0f || _duration <= 0.0f)
    throw engine::ContentError(gameObject().path() + ": _speedMultiplier and _duration must be above 0");
}

void BossCharge::Bind(engine::Binder<BossCharge>& b) {
  b.Base<BossAbility>();
  b.Field("_speedMultiplier", &BossCharge::_speedMultiplier);
  b.Field("_duration", &BossCharge::_duration);
}
