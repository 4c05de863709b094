#include "engine/content/EngineTypes.h"

namespace engine {

void RegisterNavigationTypes() {}

}  // namespace engine
