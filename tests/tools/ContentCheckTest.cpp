#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Scripts/GameTypes.h"
#include "content_check/ContentCheck.h"
#include "engine/AllModules.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace fs = std::filesystem;

namespace {

// A small content folder whose scene names are wrong in every place the content names one.
TEST(ContentCheckTest, EveryReferredSceneNameMustBeInTheBuildList) {
  engine::Debug::SetConsole(false);
  engine::RegisterEngineTypes();
  RegisterGameTypes();
  fs::path root = fs::temp_directory_path() / ("hk-check-" + std::to_string(::getpid()));
  fs::remove_all(root);
  auto write = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  };
  write("build.json", R"({"startup":"Boot","scenes":["Lobby","Level 1"]})");
  write("scenes/Lobby.json", R"({"objects":[]})");
  write("scenes/Level 1.json", R"({"objects":[]})");
  write(
      "configs/levels.json",
      R"({"type":"LevelsConfig","lobby":"Lobby","tutorLevels":["Tutor 1"],"levels":["Level 1","Level 404"]})");
  engine::AssetDatabase db;
  db.AddRoot(root.string());
  engine::AssetDatabase::SetCurrent(&db);
  engine::Engine engine;
  ContentCheck::Result r = ContentCheck::Run(db);
  engine::AssetDatabase::SetCurrent(nullptr);
  fs::remove_all(root);

  const std::vector<std::string> want = {
      "build.json: startup: the start-up scene \"Boot\" is not in the scene list",
      "configs/levels.json: tutorLevels[0]: no scene \"Tutor 1\" in the build list",
      "configs/levels.json: levels[1]: no scene \"Level 404\" in the build list",
      "build.json: scenes: the start-up opens \"Tutor 1\", which is not in the scene list",
  };
  EXPECT_EQ(r.problems, want);
  EXPECT_EQ(r.checked, 3);
}

}  // namespace
