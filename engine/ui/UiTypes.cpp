#include "engine/content/EngineTypes.h"

namespace engine {

void RegisterUiTypes() {}

}  // namespace engine
