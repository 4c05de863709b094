#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Json.h"

namespace engine {

class ReadContext;
class Scene;
class Template;

/// The authored content on disk: one or more content roots (later roots override earlier
/// ones file by file), the build list, and a cache of loaded assets (configuration records,
/// templates, sprites, ...). Assets live as long as the database.
class AssetDatabase {
 public:
  AssetDatabase();
  ~AssetDatabase();

  /// The database of the running game (set by whoever owns it; tests may install their own).
  static AssetDatabase* Current();
  static void SetCurrent(AssetDatabase* db);

  /// Adds a content root; files in later roots override earlier ones.
  void AddRoot(const std::string& dir);
  const std::vector<std::string>& roots() const { return _roots; }
  /// The file for a content-relative path ("scenes/Lobby.json"), or "" when none exists.
  std::string ResolveFile(const std::string& relative) const;
  /// Reads and parses a JSON file of the content; throws ContentError naming the file.
  Json ReadJson(const std::string& relative) const;

  /// The asset at "configs/castle" (no extension), loading it on first use; throws
  /// ContentError when it is missing or broken.
  Object& Load(const std::string& assetPath);
  /// Puts an asset built in code under a path (tests, generated assets), freeing one already
  /// there.
  void Put(const std::string& assetPath, std::unique_ptr<Object> asset);
  /// The path an asset was loaded under, or "" for objects that are not assets.
  std::string PathOf(const Object* o) const;

  /// Scene names of the build list and the start-up scene.
  std::vector<std::string> SceneNames() const;
  std::string StartupScene() const;
  /// Builds the scene `name` from "scenes/<name>.json" (not yet activated).
  std::unique_ptr<Scene> BuildScene(const std::string& name);
  /// Builds the scene `name` from its parsed file text; `relative` names the file in messages.
  std::unique_ptr<Scene> BuildSceneFrom(const std::string& name, const Json& j, const std::string& relative);
  /// Every asset path under a folder ("configs"), for the content checker.
  std::vector<std::string> ListAssets(const std::string& folder, const std::string& extension) const;

  /// "@a -> @b -> @a" when placing the template `assetPath` now would close a cycle of
  /// templates being built, else "".
  std::string TemplateCycle(const std::string& assetPath) const;

  /// True when the text is a safe content-relative path (no "..", no absolute paths).
  static bool IsSafePath(const std::string& relative);

 private:
  // Caches `asset` under `assetPath`, then fills it; a fill that throws takes it out again.
  Object& CacheWhileFilling(const std::string& assetPath, std::unique_ptr<Object> asset,
                            const std::function<void(Object&)>& fill);
  // Builds a template's objects from its file's JSON and checks them.
  void FillTemplate(Template& t, const std::string& assetPath, const Json& j, ReadContext& ctx,
                    std::vector<std::string>& errors);

  std::vector<std::string> _roots;
  std::unordered_map<std::string, std::unique_ptr<Object>> _assets;
  std::unordered_map<const Object*, std::string> _paths;
  std::unordered_set<std::string> _loading;
  std::vector<std::string> _building;  // templates under construction, outermost first
};

}  // namespace engine
