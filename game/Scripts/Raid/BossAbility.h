#pragma once
#include <string>

#include "Scripts/Raid/BossReaction.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class Boss;

/// One thing a boss does besides walking and hitting, authored on the boss's object with its
/// numbers. A timed ability is used first _firstDelay seconds after the boss appears, then every
/// _interval seconds while the boss lives, up to _maxUses; a use that finds nothing to do waits for the next
/// turn. Each use is written to the log with the raid time, so a headless run shows when it
/// happened.
class BossAbility : public BossReaction {
 public:
  float _firstDelay = 3.0f;
  /// 0: never on a timer (an ability that answers the boss's death only).
  float _interval = 6.0f;
  /// Uses at most (0: no limit), so a slow boss does not flood the road.
  int _maxUses = 0;

  /// Uses that did something.
  int uses() const { return _uses; }

  void Validate() const override;

  static void Bind(engine::Binder<BossAbility>& b);

 protected:
  void Start() override;
  /// One use; false when there was nothing to do.
  virtual bool Use(Boss& boss) = 0;
  /// Counts a use and logs it: "<boss name> <what> at <t> s".
  void Report(const Boss& boss, const std::string& what);

 private:
  engine::Routine Cycle();

  engine::Ref<Boss> _boss;
  int _uses = 0;
};
