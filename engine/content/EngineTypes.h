#pragma once

namespace engine {

class AssetDatabase;
/// Loaders for asset kinds that are not JSON records (sprites, fonts, ...).
void InstallEngineAssetLoaders(AssetDatabase& db);
void InstallRenderAssetLoaders(AssetDatabase& db);

/// Registers every engine class that content can name. Each engine module adds its classes
/// in its own Register*Types function, called from here.
void RegisterEngineTypes();

void RegisterPhysicsTypes();
void RegisterNavigationTypes();
void RegisterTweenTypes();
void RegisterPathTypes();
void RegisterAnimationTypes();
void RegisterRenderTypes();
void RegisterUiTypes();

}  // namespace engine
