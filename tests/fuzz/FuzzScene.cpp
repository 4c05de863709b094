// Fuzz target: the content loader on one scene file, against the shipped content (templates,
// configurations and art the scene may refer to). Any text either builds a scene or is refused
// with a message.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Scripts/GameTypes.h"
#include "engine/AllModules.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Scene.h"

namespace {
engine::AssetDatabase& Content() {
  static engine::AssetDatabase* db = [] {
    engine::Debug::SetConsole(false);
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    auto* d = new engine::AssetDatabase();
    d->AddRoot(HK_CONTENT_DIR);
    d->AddRoot(HK_GENERATED_CONTENT_DIR);
    engine::AssetDatabase::SetCurrent(d);
    static engine::Engine engine;
    return d;
  }();
  return *db;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AssetDatabase& db = Content();
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    engine::Json j = engine::JsonText::Parse(text, "scenes/Fuzz.json");
    std::unique_ptr<engine::Scene> scene = db.BuildSceneFrom("Fuzz", j, "scenes/Fuzz.json");
  } catch (const engine::JsonReadError&) {
  } catch (const engine::ContentError&) {
  }
  return 0;
}
