/*
 * Calls the debug menu's level win directly, in a raid and in the lobby, and checks the save
 * record and the scenes asked for. Load builds the scene from JSON text, runs one frame and
 * returns the menu inside it. In a raid the win changes the record and loads nothing; in the lobby
 * the same call enters a level and leaves the level number alone.
 */
#include <string>
#include <unordered_map>
#include <vector>

#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Debug/DebugMenu.h"
#include "Scripts/GameManager.h"
#include "engine/content/ContentLoader.h"
#include "support/GameFixture.h"

namespace {

/// A game manager, its registry and a debug menu loaded from content, with or without a raid
/// manager; scene loads are recorded and answered with an empty scene.
class DebugMenuTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    levels.lobby = "Lobby";
    levels.tutorLevels = {"Tutor 1"};
    levels.levels = {"Level 1", "Level 2"};
    engine.SetSceneLoader([this](const std::string& name) {
      loaded.push_back(name);
      return std::make_unique<engine::Scene>(name);
    });
  }

  // The raid manager's component text is passed in whole, so each case sets its own flags. The
  // returned reference belongs to the active scene and is good only until the next Load.
  DebugMenu& Load(const std::string& raidManager) {
    const bool raid = !raidManager.empty();
    std::string text = R"([{"id":"gm","name":"GameManager","components":[{"type":"GameManager"}]},
      {"name":"References","components":[{"type":"ReferencesRegistrator","_links":[)" +
                       std::string(raid ? R"("#raid:RaidManager")" : "") + R"(]}]},
      {"name":"DebugMenu","components":[{"type":"DebugMenu"}]})";
    if (raid) text += R"(,{"id":"raid","name":"RaidManager","components":[)" + raidManager + "]}";
    text += "]";
    auto scene = std::make_unique<engine::Scene>(raid ? "Level 1" : "Lobby");
    scene->SetLoading(true);
    std::vector<std::string> problems;
    std::unordered_map<std::string, engine::GameObject*> ids;
    engine::ReadContext ctx;
    ctx.file = "scenes/T.json";
    ctx.errors = &problems;
    ctx.ids = &ids;
    {
      engine::ReadContext::Scope s(ctx, "objects");
      engine::ContentLoader::BuildObjects(engine::Json::parse(text), *scene, nullptr, ctx);
    }
    engine::ContentLoader::RunDeferred(ctx);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Set before the first frame, so the manager has its levels from the start.
    scene->Find("GameManager")->GetComponent<GameManager>()->levelsConfig.Reset(&levels);
    engine.SetActiveScene(std::move(scene));
    engine.Frame();
    return *engine.activeScene().Find("DebugMenu")->GetComponent<DebugMenu>();
  }

  LevelsConfig levels;
  std::vector<std::string> loaded;
};

TEST_F(DebugMenuTest, WinLevelWinsARaidWithItsOwnFlags) {
  struct Case {
    const char* raidManager;
    // Tutorial and level numbers start at 1 and the boss index at 0. A tutorial win raises only
    // the first, a boss win the other two, a plain win only the level.
    int tutor, level, boss;
  } cases[] = {
      {R"({"type":"RaidManager","_isTutorialLevel":true})", 2, 1, 0},
      {R"({"type":"RaidManager","isBossLevel":true})", 1, 2, 1},
      {R"({"type":"RaidManager"})", 1, 2, 0},
  };
  for (auto& c : cases) {
    // Without a fresh record the wins would add up: the third case would find level 3 instead of
    // 2.
    SaveLoadManager::SetRecord(std::make_unique<GameData>());
    Load(c.raidManager).WinLevel();
    const GameData& d = SaveLoadManager::Record();
    EXPECT_EQ(d.tutorLevelNumber, c.tutor) << c.raidManager;
    EXPECT_EQ(d.levelNumber, c.level) << c.raidManager;
    EXPECT_EQ(d.currentBossIndex, c.boss) << c.raidManager;
    EXPECT_TRUE(GameManager::Instance()->isLevelWin);
  }
  EXPECT_TRUE(loaded.empty()) << "a won raid stays until its panel is left";
}

TEST_F(DebugMenuTest, WinLevelInTheLobbyEntersTheNextLevel) {
  // Number 2 is past the only tutorial level, and level number 2 picks the second ordinary level,
  // since numbers count from 1.
  SaveLoadManager::Record().tutorLevelNumber = 2;
  SaveLoadManager::Record().levelNumber = 2;
  Load("").WinLevel();
  engine.Frame();
  EXPECT_EQ(loaded, std::vector<std::string>{"Level 2"});
  EXPECT_EQ(SaveLoadManager::Record().levelNumber, 2) << "entering a level wins nothing";
  // The save file is written on entering, though no level was won.
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

}  // namespace
