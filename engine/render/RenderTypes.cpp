#include "engine/content/EngineTypes.h"

namespace engine {

void RegisterRenderTypes() {}
void InstallRenderAssetLoaders(AssetDatabase&) {}

}  // namespace engine
