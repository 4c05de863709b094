/*
 * Registers the castle's start values and their steps per level with the binder. A new field
 * becomes known to it only through a line here.
 */
#include "Scripts/Configs/CastleConfig.h"

#include "engine/content/Codec.h"

void CastleConfig::Bind(engine::Binder<CastleConfig>& b) {
  b.Field("startCost", &CastleConfig::startCost);
  b.Field("costStepPerLevel", &CastleConfig::costStepPerLevel);
  b.Field("purchasesForUpgrade", &CastleConfig::purchasesForUpgrade);
  b.Field("purchasesStepPerLevel", &CastleConfig::purchasesStepPerLevel);
  b.Field("startHp", &CastleConfig::startHp);
  b.Field("hpStepPerLevel", &CastleConfig::hpStepPerLevel);
  b.Field("maxLevel", &CastleConfig::maxLevel);
}
