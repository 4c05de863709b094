#include "Scripts/Raid/RaidManager.h"

#include "engine/content/Codec.h"

void RaidManager::Bind(engine::Binder<RaidManager>& b) {
  b.Field("isBossLevel", &RaidManager::isBossLevel);
  b.Field("_isTutorialLevel", &RaidManager::_isTutorialLevel);
}
