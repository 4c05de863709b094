#pragma once

namespace engine {

class AssetDatabase;
/// Loaders for asset kinds that are not JSON records (sprites, fonts, ...).
void InstallEngineAssetLoaders(AssetDatabase& db);
void InstallRenderAssetLoaders(AssetDatabase& db);

/// Registers every engine class that content can name. Each engine module adds its classes
/// in its own Register*Types function; this one, defined beside the hk_engine target
/// (engine/AllModules.cpp, the one place that links every module), calls them all.
void RegisterEngineTypes();

/// The classes of core and content themselves: GameObject, Transform, Template.
void RegisterContentTypes();
void RegisterPhysicsTypes();
void RegisterNavigationTypes();
void RegisterTweenTypes();
void RegisterPathTypes();
void RegisterAnimationTypes();
void RegisterRenderTypes();
void RegisterUiTypes();
void RegisterAudioTypes();

}  // namespace engine
