#include "engine/content/EngineTypes.h"

namespace engine {

void RegisterPathTypes() {}

}  // namespace engine
