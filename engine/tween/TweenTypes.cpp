#include "engine/content/EngineTypes.h"

namespace engine {

void RegisterTweenTypes() {}

}  // namespace engine
