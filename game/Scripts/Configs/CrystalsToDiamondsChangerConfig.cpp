/*
 * Maps the changer's single content key to its integer member of the same name.
 */
#include "Scripts/Configs/CrystalsToDiamondsChangerConfig.h"

#include "engine/content/Codec.h"

void CrystalsToDiamondsChangerConfig::Bind(engine::Binder<CrystalsToDiamondsChangerConfig>& b) {
  b.Field("crystalsForDiamond", &CrystalsToDiamondsChangerConfig::crystalsForDiamond);
}
