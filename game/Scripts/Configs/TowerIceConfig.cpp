/*
 * Binds the shared tower keys first, then the strength and duration of the slowing, each with its
 * step per building level.
 */
#include "Scripts/Configs/TowerIceConfig.h"

#include "engine/content/Codec.h"

void TowerIceConfig::Bind(engine::Binder<TowerIceConfig>& b) {
  b.Base<TowerConfig>();
  b.Field("slowPercent", &TowerIceConfig::slowPercent);
  b.Field("slowPercentStepPerLevel", &TowerIceConfig::slowPercentStepPerLevel);
  b.Field("slowDuration", &TowerIceConfig::slowDuration);
  b.Field("slowDurationStepPerLevel", &TowerIceConfig::slowDurationStepPerLevel);
}
