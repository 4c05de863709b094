// The bot plays a fresh save headless through the runner, with the joystick and taps only: it
// beats the tutorial level, wins the first regular level, and the balance report's table says
// so row by row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "support/ReportTable.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-autoplay-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(AutoplayTest, FromAnEmptyFolderTheBotBeatsTheTutorialAndWinsLevelOne) {
  const fs::path report = dir / "report";
  RunResult r = RunGame("--headless --seed 1 --autoplay --levels 2 --report " + report.string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene \"Lobby\", 0 errors logged"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("autoplay: 2 raids played, 2 won, 0 lost"), std::string::npos) << r.out;

  const auto rows = ReadTable(report / "levels.csv");
  ASSERT_EQ(rows.size(), 2u);
  const char* scenes[] = {"Tutor 1", "Level 1"};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(scenes[i]);
    const auto& row = rows[i];
    EXPECT_EQ(row.at("run"), std::to_string(i + 1));
    EXPECT_EQ(row.at("scene"), scenes[i]);
    EXPECT_EQ(row.at("result"), "win");
    EXPECT_GT(std::stoi(row.at("castle_hp")), 0);
    EXPECT_GT(std::stoi(row.at("enemies_spawned")), 0);
    EXPECT_EQ(row.at("enemies_removed"), row.at("enemies_spawned")) << "a win leaves no enemy";
    EXPECT_GE(std::stoi(row.at("buildings_bought")), 1) << "nothing bought loses these levels";
    const int harvested = std::stoi(row.at("wood_harvested")) + std::stoi(row.at("stone_harvested")) +
                          std::stoi(row.at("wheat_harvested"));
    const int spent =
        std::stoi(row.at("wood_spent")) + std::stoi(row.at("stone_spent")) + std::stoi(row.at("wheat_spent"));
    EXPECT_GT(spent, 0);
    EXPECT_LE(spent, harvested) << "a raid starts with nothing carried";
    EXPECT_EQ(row.at("castle_level"), "1");
    EXPECT_EQ(row.at("seed"), "1");
    EXPECT_GT(std::stoi(row.at("enemy_hp_spawned")), std::stoi(row.at("enemies_spawned")))
        << "every enemy brings hit points";
    int byKind = 0;
    for (const char* kind : {"archer", "ice", "tower", "trap", "tent"})
      byKind += std::stoi(row.at(std::string("bought_") + kind));
    EXPECT_EQ(byKind, std::stoi(row.at("buildings_bought"))) << "every purchase has a kind";
    // The first raid starts the run; the second follows a lobby visit.
    if (i == 0)
      EXPECT_EQ(row.at("lobby_seconds"), "0.00");
    else
      EXPECT_GT(std::stod(row.at("lobby_seconds")), 1.0);
    const double seconds = std::stod(row.at("seconds"));
    EXPECT_GT(seconds, 20.0);
    EXPECT_LT(seconds, 600.0);
  }
  // The report run played its own save, not the player's, and took both wins home.
  const Json saved = Json::parse(Slurp(report / "save" / "GameData.json"));
  EXPECT_EQ(saved["tutorLevelNumber"].get<int>(), 2);
  EXPECT_EQ(saved["levelNumber"].get<int>(), 2);
  const std::string page = Slurp(report / "report.html");
  EXPECT_NE(page.find("castle_hp.png"), std::string::npos) << "the plots are drawn";
  EXPECT_NE(page.find("seed 1"), std::string::npos);
  for (const auto& [column, value] : rows.front()) {
    EXPECT_NE(page.find("<tr><th>" + column + "</th><td>"), std::string::npos) << column << " has a key";
    EXPECT_EQ(page.find("<tr><th>" + column + "</th><td>no description"), std::string::npos) << column;
  }
  EXPECT_TRUE(fs::exists(report / "castle_hp.png"));
}

TEST_F(AutoplayTest, ARunCutShortSaysHowManyRaidsItPlayed) {
  // Ten seconds are not enough for three raids: the table keeps the one under way.
  const fs::path report = dir / "report";
  RunResult r = RunGame("--headless --seed 1 --autoplay --levels 3 --seconds 10 --report " + report.string());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("autoplay: the run ended after 0 of 3 raids"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(", 1 errors logged"), std::string::npos) << r.out;
  const auto rows = ReadTable(report / "levels.csv");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("scene"), "Tutor 1");
  EXPECT_EQ(rows[0].at("result"), "unfinished");
}

TEST_F(AutoplayTest, AfterALostRaidTheBotGetsStrongerInTheLobbyBeforeTryingAgain) {
  // Generated waves far beyond a castle of level 2: both raids are lost. Every building is at
  // level 6, so its next level costs more diamonds than one ordinary lobby visit's crystals
  // bring; after the loss the visit goes on until one is bought (the tools are not open yet),
  // and the second raid starts with a building a level up on the first.
  fs::create_directories(dir / "d");
  std::ofstream(dir / "d" / "GameData.json")
      << R"({"isFirstTimeInLobby":false,"tutorLevelNumber":2,"levelNumber":84,"gameFinishedCount":8,)"
         R"("castleLevel":2,"resourcesCount":[0,0,0,0,0,0],"battleBuildingsLevels":[6,6,6,6,6,6]})";
  const fs::path report = dir / "report";
  RunResult r = RunGame("--headless --seed 3 --data-dir " + (dir / "d").string() +
                        " --autoplay --levels 2 --report " + report.string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("autoplay: 2 raids played, 0 won, 2 lost"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(", 0 errors logged"), std::string::npos) << r.out;
  const auto rows = ReadTable(report / "levels.csv");
  ASSERT_EQ(rows.size(), 2u);
  int levelsBefore = 0, levelsAfter = 0;
  for (int i = 0; i < 6; ++i) {
    const std::string column = "building_level_" + std::to_string(i);
    levelsBefore += std::stoi(rows[0].at(column));
    levelsAfter += std::stoi(rows[1].at(column));
  }
  EXPECT_GT(levelsAfter, levelsBefore) << "no building was upgraded between the lost raid and the next";
}

}  // namespace
