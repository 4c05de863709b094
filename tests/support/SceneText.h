#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Scene.h"

/// Builds the object list of a scene file into `scene` the way a scene file is loaded, as if
/// read from `file`; returns every load problem, one message each.
inline std::vector<std::string> BuildSceneObjects(const engine::Json& objects, engine::Scene& scene,
                                                  const std::string& file) {
  using namespace engine;
  scene.SetLoading(true);
  std::vector<std::string> errors;
  std::unordered_map<std::string, GameObject*> ids;
  ReadContext ctx;
  ctx.file = file;
  ctx.errors = &errors;
  ctx.ids = &ids;
  {
    ReadContext::Scope s(ctx, "objects");
    ContentLoader::BuildObjects(objects, scene, nullptr, ctx);
  }
  ContentLoader::RunDeferred(ctx);
  return errors;
}

/// Builds a scene from scene-file text held in the test ({"objects":[...]}), the way a scene
/// file is loaded; throws ContentError naming "scenes/S.json" and the JSON path on problems.
inline std::unique_ptr<engine::Scene> SceneFromText(const std::string& text) {
  auto scene = std::make_unique<engine::Scene>("S");
  engine::ContentLoader::ThrowIfErrors(
      BuildSceneObjects(engine::Json::parse(text)["objects"], *scene, "scenes/S.json"));
  return scene;
}

/// The message of the ContentError that building the text raises, or "" when it loads.
inline std::string SceneError(const std::string& text) {
  try {
    SceneFromText(text);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}
