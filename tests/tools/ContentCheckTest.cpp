#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Scripts/GameTypes.h"
#include "content_check/ContentCheck.h"
#include "engine/AllModules.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/io/Json.h"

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

// The shipped content plays its first frames cleanly; with the tutorial level's interface
// object emptied (it still loads), the scripts that use it fail from the first frame, and each
// failure is reported once with the scene's file and the object.
TEST(ContentCheckTest, EveryScenePlaysItsFirstFramesAndWhatFailsIsNamed) {
  engine::Debug::SetConsole(false);
  engine::RegisterEngineTypes();
  RegisterGameTypes();
  const fs::path over = fs::temp_directory_path() / ("hk-check-frames-" + std::to_string(::getpid()));
  fs::remove_all(over);
  auto check = [&](bool emptied) {
    engine::AssetDatabase db;
    db.AddRoot(HK_CONTENT_DIR);
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    if (emptied) db.AddRoot(over.string());
    engine::AssetDatabase::SetCurrent(&db);
    engine::Engine engine;
    ContentCheck::Result r = ContentCheck::Run(db);
    engine::AssetDatabase::SetCurrent(nullptr);
    return r;
  };
  const ContentCheck::Result shipped = check(false);
  EXPECT_EQ(shipped.problems, std::vector<std::string>{});

  std::ifstream in(fs::path(HK_CONTENT_DIR) / "scenes" / "Tutor 1.json");
  engine::Json scene = engine::Json::parse(in);
  for (auto& o : scene["objects"])
    if (o.value("name", "") == "GlobalUI") o = engine::Json::object();
  fs::create_directories(over / "scenes");
  std::ofstream(over / "scenes" / "Tutor 1.json") << scene.dump();
  const ContentCheck::Result broken = check(true);
  fs::remove_all(over);
  const std::vector<std::string> want = {
      "scenes/Tutor 1.json: exception in 'Main Camera' Update: the reference is not set",
      "scenes/Tutor 1.json: exception in 'Player Rig/Character' Update: the reference is not set",
  };
  for (const auto& line : want)
    EXPECT_NE(std::find(broken.problems.begin(), broken.problems.end(), line), broken.problems.end()) << line;
  // The start-up scene opens the tutorial at once: its failures are told under both names.
  for (const auto& line : broken.problems)
    EXPECT_TRUE(line.rfind("scenes/Tutor 1.json: ", 0) == 0 ||
                line.rfind("scenes/Boot.json (then Tutor 1): ", 0) == 0)
        << line;
  EXPECT_EQ(broken.checked, shipped.checked);
}

}  // namespace
