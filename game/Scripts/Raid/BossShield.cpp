/*
 * Blocks hits for a limited time: Use starts the Hold routine, which keeps _up set for _duration,
 * and Boss::TakeDamage consults TurnAside before the hit reaches the bar or the hit points.
 */
#include "Scripts/Raid/BossShield.h"

#include <cstdio>

#include "Scripts/Raid/Boss.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

bool BossShield::Use(Boss& boss) {
  if (_up) return false;
  StartRoutine("Hold", Hold());
  char what[64];
  std::snprintf(what, sizeof what, "raised its shield for %.1f s", static_cast<double>(_duration));
  Report(boss, what);
  return true;
}

bool BossShield::TurnAside() {
  if (!_up) return false;
  ++_blocked;
  return true;
}

engine::Routine BossShield::Hold() {
  _up = true;
  if (_shieldView) _shieldView->SetActive(true);
  co_await engine::WaitSeconds{_duration};
  _up = false;
  if (_shieldView) _shieldView->SetActive(false);
}

void BossShield::Validate() const {
  BossAbility::Validate();
  if (_duration <= 0.0f) throw engine::ContentError(gameObject().path() + ": _duration must be above 0");
  // Equal values are refused too, as the next turn would come just as the shield drops. An
  // interval of 0 skips the check because no cycle runs then.
  if (_interval > 0.0f && _duration >= _interval)
    throw engine::ContentError(gameObject().path() + ": a shield that outlasts its interval never drops");
}

void BossShield::Bind(engine::Binder<BossShield>& b) {
  b.Base<BossAbility>();
  b.Field("_duration", &BossShield::_duration);
  b.Field("_shieldView", &BossShield::_shieldView);
  b.Property("blocked", &BossShield::blocked);
}
