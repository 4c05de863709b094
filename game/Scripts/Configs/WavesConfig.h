#pragma once
#include "Scripts/Configs/IntPair.h"
#include "Scripts/Configs/WavesInitType.h"
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// The pacing of a raid's wave timeline and the ranges its random waves are drawn from.
class WavesConfig : public engine::Object {
 public:
  WavesInitType wavesInitType = WavesInitType::KillingAll;
  /// Seconds between waves.
  float delayBetweenWaves = 5.0f;
  /// Least and greatest number of waves, both included.
  IntPair wavesCount{2, 5};
  /// Least and greatest number of enemies in a wave, both included.
  IntPair enemiesInWaveCount{7, 12};

  static void Bind(engine::Binder<WavesConfig>& b);
};
