// The only engine source that sees every module: the calls that need them all.
#include "engine/content/EngineTypes.h"

namespace engine {

void InstallEngineAssetLoaders(AssetDatabase& db) {
  InstallRenderAssetLoaders(db);
}

void RegisterEngineTypes() {
  RegisterContentTypes();
  RegisterPhysicsTypes();
  RegisterNavigationTypes();
  RegisterTweenTypes();
  RegisterPathTypes();
  RegisterAnimationTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
}

}  // namespace engine
