#pragma once
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// The castle's progression: upgrade prices, upgrades per level and hit points per level.
class CastleConfig : public engine::Object {
 public:
  /// Gold price of one upgrade at castle level 1.
  int startCost = 50;
  int costStepPerLevel = 25;
  /// Upgrades needed at castle level 1 to reach the next level.
  int purchasesForUpgrade = 5;
  int purchasesStepPerLevel = 5;
  int startHp = 100;
  int hpStepPerLevel = 20;
  int maxLevel = 3;

  static void Bind(engine::Binder<CastleConfig>& b);
};
