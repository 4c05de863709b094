/*
 * Binds the win rewards and the castle-level thresholds to content keys. A freshly constructed
 * record grants nothing for a win, as its three rewards start at 0, while its thresholds start at
 * 1, 2 and 3.
 */
#include "Scripts/Configs/GlobalProgressionConfig.h"

#include "engine/content/Codec.h"

void GlobalProgressionConfig::Bind(engine::Binder<GlobalProgressionConfig>& b) {
  b.Field("goldForWinCount", &GlobalProgressionConfig::goldForWinCount);
  b.Field("diamondsForWinCount", &GlobalProgressionConfig::diamondsForWinCount);
  b.Field("diamondsForBossWinCount", &GlobalProgressionConfig::diamondsForBossWinCount);
  b.Field("castleLevelToOpenCrystalsChanger", &GlobalProgressionConfig::castleLevelToOpenCrystalsChanger);
  b.Field("castleLevelToOpenBattleAcademy", &GlobalProgressionConfig::castleLevelToOpenBattleAcademy);
  b.Field("castleLevelToOpenToolsUpgrade", &GlobalProgressionConfig::castleLevelToOpenToolsUpgrade);
}
