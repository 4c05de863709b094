// Loads every scene of the build list and every asset under configs/ and templates/, and lists
// every problem found, so a designer sees all of them at once.
#include <iostream>
#include <string>

#include "Scripts/GameTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"

int main(int argc, char** argv) {
  std::string base = HK_CONTENT_DIR;
  std::vector<std::string> extra;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--content" && i + 1 < argc)
      extra.push_back(argv[++i]);
    else if (a == "--base" && i + 1 < argc)
      base = argv[++i];
    else {
      std::cerr << "usage: content_check [--base DIR] [--content DIR]...\n";
      return 2;
    }
  }
  engine::Debug::SetConsole(false);
  engine::RegisterEngineTypes();
  RegisterGameTypes();
  engine::AssetDatabase db;
  db.AddRoot(base);
#ifdef HK_GENERATED_CONTENT_DIR
  db.AddRoot(HK_GENERATED_CONTENT_DIR);
#endif
  for (auto& e : extra) db.AddRoot(e);
  engine::AssetDatabase::SetCurrent(&db);
  engine::InstallEngineAssetLoaders(db);
  engine::Engine engine;

  int problems = 0, checked = 0;
  auto report = [&](const std::string& what) {
    // One problem per line, as the loader gives them.
    size_t start = 0;
    while (start < what.size()) {
      size_t nl = what.find('\n', start);
      std::cout << what.substr(start, nl == std::string::npos ? std::string::npos : nl - start) << "\n";
      ++problems;
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  };
  std::vector<std::string> scenes;
  try {
    scenes = db.SceneNames();
    db.StartupScene();
  } catch (const std::exception& e) {
    report(e.what());
  }
  for (auto& s : scenes) {
    ++checked;
    try {
      db.BuildScene(s);
    } catch (const std::exception& e) {
      report(e.what());
    }
  }
  for (const char* folder : {"configs", "templates"})
    for (auto& a : db.ListAssets(folder, ".json")) {
      ++checked;
      try {
        db.Load(a);
      } catch (const std::exception& e) {
        report(e.what());
      }
    }
  std::cout << "content_check: " << checked << " files checked, " << problems << " problem"
            << (problems == 1 ? "" : "s") << "\n";
  return problems == 0 ? 0 : 1;
}
