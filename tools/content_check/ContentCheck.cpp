#include "ContentCheck.h"

#include <algorithm>
#include <exception>

#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Managers/AppInit.h"
#include "engine/core/Scene.h"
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
