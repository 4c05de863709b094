/*
 * Drives an ability on a timer: once started beside a Boss, a coroutine calls the subclass's Use,
 * waits, and repeats until the boss is dying or the use limit is reached. Subclasses call Report
 * when a use took effect, and that call alone raises the count the limit is checked against.
 */
#include "Scripts/Raid/BossAbility.h"

#include <cstdio>

#include "Scripts/Raid/Boss.h"
#include "engine/content/Codec.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void BossAbility::Start() {
  _boss.Reset(GetComponent<Boss>());
  if (_boss && _interval > 0.0f) StartRoutine("Cycle", Cycle());
}

engine::Routine BossAbility::Cycle() {
  co_await engine::WaitSeconds{_firstDelay};
  // Checked again after each wait, since the boss may have died meanwhile. Use's result is
  // ignored: with _maxUses 2, a turn that reports nothing leaves both uses available.
  while (_boss && !_boss->isDead() && !_boss->isExploding() && (_maxUses <= 0 || _uses < _maxUses)) {
    Use(*_boss);
    co_await engine::WaitSeconds{_interval};
  }
}

void BossAbility::Report(const Boss& boss, const std::string& what) {
  ++_uses;
  char at[32];
  std::snprintf(at, sizeof at, "%.1f", static_cast<double>(engine::Time::time()));
  engine::Debug::Log(boss.gameObject().name() + " " + what + " at " + at + " s");
}

void BossAbility::Validate() const {
  if (_firstDelay < 0.0f || _interval < 0.0f || _maxUses < 0)
    throw engine::ContentError(gameObject().path() +
                               ": _firstDelay, _interval and _maxUses must not be negative");
  if (!GetComponent<Boss>())
    throw engine::ContentError(gameObject().path() + ": a boss ability needs a Boss beside it");
}

void BossAbility::Bind(engine::Binder<BossAbility>& b) {
  b.Field("_firstDelay", &BossAbility::_firstDelay);
  b.Field("_interval", &BossAbility::_interval);
  b.Field("_maxUses", &BossAbility::_maxUses);
  b.Property("uses", &BossAbility::uses);
}
