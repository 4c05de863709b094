#pragma once
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// Rewards for won levels and the castle levels that open the lobby's places.
class GlobalProgressionConfig : public engine::Object {
 public:
  int goldForWinCount = 0;
  /// Diamonds for a won regular level.
  int diamondsForWinCount = 0;
  int diamondsForBossWinCount = 0;
  int castleLevelToOpenCrystalsChanger = 1;
  int castleLevelToOpenBattleAcademy = 2;
  int castleLevelToOpenToolsUpgrade = 3;

  static void Bind(engine::Binder<GlobalProgressionConfig>& b);
};
