#include "ContentCheck.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>

#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Managers/AppInit.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/io/Json.h"

using engine::JsonText::Quote;

namespace {
void Add(ContentCheck::Result& r, const std::string& what) {
  size_t start = 0;
  while (start < what.size()) {
    size_t nl = what.find('\n', start);
    r.problems.push_back(what.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
}
// Plays the first frames of a scene in a run of its own: what loads cleanly can still fail
// once its scripts start (a reference left unset, a field the code cannot use).
void PlayFirstFrames(ContentCheck::Result& r, engine::AssetDatabase& db, const std::string& scene) {
  std::set<std::string> seen;
  const std::string file = "scenes/" + scene + ".json";
  // Every failure is wanted, each naming its object: the guard logs, as in the game, whoever
  // calls (the test program has it rethrow).
  const bool rethrows = engine::Faults::guardRethrows();
  engine::Faults::SetGuardRethrows(false);
  std::string where = file;
  engine::Debug::SetSink([&](engine::Debug::Level level, const std::string& line) {
    if (level == engine::Debug::Level::Error && seen.insert(line).second) Add(r, where + ": " + line);
  });
  try {
    // A fresh record each time, as on a first start (the run's types stay registered).
    SaveLoadManager::SetRecord(nullptr);
    engine::Engine engine;
    engine.SetSceneLoader([&db](const std::string& name) { return db.BuildScene(name); });
    engine.SetActiveScene(db.BuildScene(scene));
    for (int frame = 0; frame < ContentCheck::kFrames; ++frame) {
      engine.Frame();
      // A scene that opens another at once: what fails next is reported under both.
      if (engine.activeScene().name() != scene) where = file + " (then " + engine.activeScene().name() + ")";
    }
  } catch (const std::exception& e) {
    Add(r, where + ": " + e.what());
  }
  engine::Debug::SetSink(nullptr);
  SaveLoadManager::SetRecord(nullptr);
  engine::Faults::SetGuardRethrows(rethrows);
}
}  // namespace

ContentCheck::Result ContentCheck::Run(engine::AssetDatabase& db) {
  Result r;
  std::vector<std::string> scenes;
  bool haveList = false;
  try {
    scenes = db.SceneNames();
    haveList = true;
    std::string startup = db.StartupScene();
    if (std::find(scenes.begin(), scenes.end(), startup) == scenes.end())
      Add(r, "build.json: startup: the start-up scene " + Quote(startup) + " is not in the scene list");
  } catch (const std::exception& e) {
    Add(r, e.what());
  }
  auto known = [&](const std::string& name) {
    return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
  };
  for (auto& s : scenes) {
    ++r.checked;
    try {
      db.BuildScene(s);
    } catch (const std::exception& e) {
      Add(r, e.what());
    }
  }
  // The scenes' scripts save progress and analytics: into a folder of their own, never the
  // player's.
  const std::string dataPath = engine::Application::persistentDataPath();
  const auto scratch =
      std::filesystem::temp_directory_path() / ("hk-content-check-" + std::to_string(::getpid()));
  engine::Application::SetPersistentDataPath(scratch.string());
  for (auto& s : scenes) {
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    std::filesystem::create_directories(scratch, ec);
    PlayFirstFrames(r, db, s);
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  engine::Application::SetPersistentDataPath(dataPath);
  for (const char* folder : {"configs", "templates", "audio"})
    for (auto& a : db.ListAssets(folder, ".json")) {
      ++r.checked;
      try {
        auto* levels = dynamic_cast<LevelsConfig*>(&db.Load(a));
        if (!levels || !haveList) continue;
        // A name missing here surfaces only in play, when the level before it is won.
        auto check = [&](const std::string& field, const std::string& name) {
          if (!known(name))
            Add(r, a + ".json: " + field + ": no scene " + Quote(name) + " in the build list");
        };
        check("lobby", levels->lobby);
        for (size_t i = 0; i < levels->tutorLevels.size(); ++i)
          check("tutorLevels[" + std::to_string(i) + "]", levels->tutorLevels[i]);
        for (size_t i = 0; i < levels->levels.size(); ++i)
          check("levels[" + std::to_string(i) + "]", levels->levels[i]);
      } catch (const std::exception& e) {
        Add(r, e.what());
      }
    }
  if (haveList)
    for (const char* name : {AppInit::kTutorialScene, AppInit::kLobbyScene})
      if (!known(name))
        Add(r, "build.json: scenes: the start-up opens " + Quote(name) + ", which is not in the scene list");
  return r;
}
