#include "Scripts/Configs/TrapConfig.h"

#include "engine/content/Codec.h"

void TrapConfig::Bind(engine::Binder<TrapConfig>& b) {
  b.Field("cost", &TrapConfig::cost);
  b.Field("trapType", &TrapConfig::trapType);
  b.Field("activationsCount", &TrapConfig::activationsCount);
  b.Field("damage", &TrapConfig::damage);
  b.Field("damageStepPerLevel", &TrapConfig::damageStepPerLevel);
  b.Field("numberInGameData", &TrapConfig::numberInGameData);
}
