// The first tutorial level played headless from a fresh data folder: the debug menu's win key wins
// the level, the win screen's collect control goes back to the lobby, and the record moves past
// the tutorial.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/Json.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

class TutorialRaidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-raid-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  int RunWith(const std::string& script, const std::string& extra = "") {
    std::ofstream(dir / "in.json") << script;
    RunResult r = RunGame("--headless --data-dir " + (dir / "d").string() + " --seed 4 --seconds 6 --input " +
                          (dir / "in.json").string() + " --state-out " + (dir / "s.json").string() + extra);
    out = r.out;
    return r.code;
  }

  fs::path dir;
  std::string out;
};

TEST_F(TutorialRaidTest, FinishingTheTutorialLevelReturnsToTheLobbyPastTheTutorial) {
  ASSERT_EQ(RunWith(R"([{"at":1,"key":"F3"},{"at":1.5,"tap":"CollectButton"}])"), 0) << out;
  EXPECT_NE(out.find("scene \"Lobby\", 0 errors logged"), std::string::npos) << out;
  const Json saved = Json::parse(Slurp(dir / "d" / "GameData.json"));
  EXPECT_EQ(saved["tutorLevelNumber"].get<int>(), 2) << saved.dump();
  EXPECT_EQ(saved["levelNumber"].get<int>(), 1) << "a tutorial win leaves the level number alone";
}

TEST_F(TutorialRaidTest, TheWinScreenAppearsOnlyAfterTheWin) {
  // Stopped between the two taps: the level is won and its panel is up over the frozen raid.
  ASSERT_EQ(RunWith(R"([{"at":1,"key":"F3"},{"at":1.5,"quit":true}])"), 0) << out;
  EXPECT_NE(out.find("scene \"Tutor 1\", 0 errors logged"), std::string::npos) << out;
  const Json state = Json::parse(Slurp(dir / "s.json"));
  const Json* win = FindDumped(state, "GlobalUI/RaidUI/WinScreen");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE((*win)["active"].get<bool>());
  const Json* joystick = FindDumped(state, "GlobalUI/Joystick");
  ASSERT_NE(joystick, nullptr);
  EXPECT_FALSE((*joystick)["active"].get<bool>());

  ASSERT_EQ(RunWith(R"([{"at":0.5,"quit":true}])", " --scene \"Level 3\""), 0) << out;
  const Json fresh = Json::parse(Slurp(dir / "s.json"));
  ASSERT_NE(FindDumped(fresh, "GlobalUI/RaidUI/WinScreen"), nullptr);
  EXPECT_FALSE((*FindDumped(fresh, "GlobalUI/RaidUI/WinScreen"))["active"].get<bool>());
}

TEST_F(TutorialRaidTest, ANewPlayerGathersWoodBuysTheTowerBeatsTheWavesAndCollects) {
  // Joystick and taps only, from an empty data folder: up to the marked tree and the one below
  // it, over to the tower's purchase zone, then the waves; the collect tap ends in the lobby.
  RunResult r = RunGame("--headless --data-dir " + (dir / "d").string() + " --seed 4 --seconds 115 --input " +
                        HK_TEST_DATA_DIR "/tutorial/play.json");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("level_finish: level_number = 1; result = win"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("scene \"Lobby\", 0 errors logged"), std::string::npos) << r.out;
  const Json saved = Json::parse(Slurp(dir / "d" / "GameData.json"));
  EXPECT_EQ(saved["tutorLevelNumber"].get<int>(), 2) << saved.dump();
  EXPECT_GT(saved["resourcesCount"][3].get<int>(), 0) << "the win's gold is in the save";
  EXPECT_GT(saved["resourcesCount"][5].get<int>(), 0) << "and its diamonds";
}

}  // namespace
