/*
 * Binds the wave timing and two nested ranges; wavesCount, for example, starts as x 2 and y 5.
 */
#include "Scripts/Configs/WavesConfig.h"

#include "engine/content/Codec.h"

void WavesConfig::Bind(engine::Binder<WavesConfig>& b) {
  b.Field("wavesInitType", &WavesConfig::wavesInitType);
  b.Field("delayBetweenWaves", &WavesConfig::delayBetweenWaves);
  b.Field("wavesCount", &WavesConfig::wavesCount);
  b.Field("enemiesInWaveCount", &WavesConfig::enemiesInWaveCount);
}
