#include "engine/content/EngineTypes.h"

namespace engine {

void RegisterPhysicsTypes() {}

}  // namespace engine
