/*
 * Binds the keys common to shooting towers. The archer and ice records reuse this list, so a
 * change here reaches both.
 */
#include "Scripts/Configs/TowerConfig.h"

#include "engine/content/Codec.h"

void TowerConfig::Bind(engine::Binder<TowerConfig>& b) {
  b.Field("cost", &TowerConfig::cost);
  b.Field("endurance", &TowerConfig::endurance);
  b.Field("enduranceStepPerShot", &TowerConfig::enduranceStepPerShot);
  b.Field("shootCooldown", &TowerConfig::shootCooldown);
  b.Field("numberInGameData", &TowerConfig::numberInGameData);
}
