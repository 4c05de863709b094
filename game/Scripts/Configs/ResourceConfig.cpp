/*
 * Binds a resource point's numbers to their content keys. The integers all start at 0; resetDelay,
 * the one float, starts at 5 seconds.
 */
#include "Scripts/Configs/ResourceConfig.h"

#include "engine/content/Codec.h"

void ResourceConfig::Bind(engine::Binder<ResourceConfig>& b) {
  b.Field("partsHp", &ResourceConfig::partsHp);
  b.Field("hpPerLevel", &ResourceConfig::hpPerLevel);
  b.Field("maxLevel", &ResourceConfig::maxLevel);
  b.Field("levelsForLevelUp", &ResourceConfig::levelsForLevelUp);
  b.Field("resourcesForPart", &ResourceConfig::resourcesForPart);
  b.Field("resetDelay", &ResourceConfig::resetDelay);
}
