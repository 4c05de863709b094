#pragma once
#include "Scripts/Configs/TowerConfig.h"

/// The ice tower: how much and how long it slows enemies, per building level.
class TowerIceConfig : public TowerConfig {
 public:
  /// Slowing at building level 1, in percent of the enemy's speed (20 takes a fifth off).
  float slowPercent = 0.2f;
  /// Added per building level above 1, in percent.
  float slowPercentStepPerLevel = 0.2f;
  /// Seconds the slowing lasts at building level 1.
  float slowDuration = 1.0f;
  float slowDurationStepPerLevel = 1.0f;

  static void Bind(engine::Binder<TowerIceConfig>& b);
};
