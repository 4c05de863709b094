#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/core/Scene.h"

/// Builds a scene from scene-file text held in the test ({"objects":[...]}), the way a scene
/// file is loaded; throws ContentError naming "scenes/S.json" and the JSON path on problems.
inline std::unique_ptr<engine::Scene> SceneFromText(const std::string& text) {
  using namespace engine;
  Json j = Json::parse(text);
  auto scene = std::make_unique<Scene>("S");
  scene->SetLoading(true);
  std::vector<std::string> errors;
  std::unordered_map<std::string, GameObject*> ids;
  ReadContext ctx;
  ctx.file = "scenes/S.json";
  ctx.errors = &errors;
  ctx.ids = &ids;
  {
    ReadContext::Scope s(ctx, "objects");
    ContentLoader::BuildObjects(j["objects"], *scene, nullptr, ctx);
  }
  ContentLoader::RunDeferred(ctx);
  ContentLoader::ThrowIfErrors(errors);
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
