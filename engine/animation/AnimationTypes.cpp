#include "engine/content/EngineTypes.h"

namespace engine {

void RegisterAnimationTypes() {}

}  // namespace engine
