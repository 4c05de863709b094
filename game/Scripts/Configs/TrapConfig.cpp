/*
 * Binds a trap's numbers to content keys and rejects a record whose number of activations cannot
 * serve as a divisor.
 */
#include "Scripts/Configs/TrapConfig.h"

#include <string>

#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

void TrapConfig::Validate() const {
  // The member starts at 0, so a record that never sets it is refused too. With cost 10 and 5
  // activations, one activation costs 2.
  if (activationsCount < 1)
    throw engine::ContentError(
        "activationsCount: must be at least 1, since one activation costs cost / activationsCount (got " +
        std::to_string(activationsCount) + ")");
}

void TrapConfig::Bind(engine::Binder<TrapConfig>& b) {
  b.Field("cost", &TrapConfig::cost);
  b.Field("trapType", &TrapConfig::trapType);
  b.Field("activationsCount", &TrapConfig::activationsCount);
  b.Field("damage", &TrapConfig::damage);
  b.Field("damageStepPerLevel", &TrapConfig::damageStepPerLevel);
  b.Field("numberInGameData", &TrapConfig::numberInGameData);
}
