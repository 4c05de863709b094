/*
 * Binds the list of boss waves to the content key "waves".
 */
#include "Scripts/Raid/BossWavesConfig.h"

#include "engine/content/Codec.h"

void BossWavesConfig::Bind(engine::Binder<BossWavesConfig>& b) {
  b.Field("waves", &BossWavesConfig::waves);
}
