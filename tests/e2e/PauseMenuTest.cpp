// The pause menu and the speed-up, played headless through the runner: a paused stretch leaves
// no trace in the raid, a raid at 2x is the same raid, and leaving from the menu is a loss like
// any other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

// A whole record, as the game writes it, one raid into the game.
const char* const kRecord =
    R"({"isFirstTimeInLobby":false,"tutorLevelNumber":2,"levelNumber":1,"gameFinishedCount":0,)"
    R"("castleLevel":1,"castleUpgradesCount":0,"bossesNumbers":[0,1,2,3,4,5],"currentBossIndex":0,)"
    R"("toolsUpgradesCount":[0,0,0],"resourcesCount":[3,4,5,6,7,8],"battleBuildingsLevels":[1,1,1,1,1,1],)"
    R"("unlockingZonesPositions":[],"unlockingZonesProgresses":[],"resourcesPointsPositions":[],)"
    R"("resourcesPointHitsTaken":[],"lastRandomResourcePointNumber":-10})";

class PauseMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-pause-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Plays a scene headless from kRecord in a data folder of its own; returns the state dump.
  Json Play(const std::string& run, const std::string& scene, double seconds, const std::string& script) {
    const fs::path data = dir / run;
    fs::create_directories(data);
    std::ofstream(data / "GameData.json") << kRecord;
    std::ofstream(dir / (run + ".in.json")) << script;
    RunResult r =
        RunGame("--headless --seed 5 --data-dir " + data.string() + " --scene \"" + scene + "\" --seconds " +
                std::to_string(seconds) + " --input " + (dir / (run + ".in.json")).string() +
                " --state-out " + (dir / (run + ".json")).string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("0 errors logged"), std::string::npos) << run << ": " << r.out;
    return Json::parse(Slurp(dir / (run + ".json")));
  }
  std::vector<Json> Analytics(const std::string& run) const {
    std::vector<Json> out;
    std::ifstream in(dir / run / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(Json::parse(line));
    return out;
  }
  static int Finishes(const std::vector<Json>& lines, const std::string& result) {
    int n = 0;
    for (const Json& l : lines)
      if (l["event"] == "level_finish" &&
          l["params"].get<std::string>().find("\"result\":\"" + result + "\"") != std::string::npos)
        ++n;
    return n;
  }
  /// "" when two dumps are the same, else the first object (or the count) that differs: dumps
  /// are too long for a readable diff.
  static std::string Difference(const Json& a, const Json& b) {
    if (a["time"] != b["time"]) return "time " + a["time"].dump() + " / " + b["time"].dump();
    const Json &oa = a["objects"], &ob = b["objects"];
    for (size_t i = 0; i < oa.size() && i < ob.size(); ++i)
      if (oa[i] != ob[i])
        return oa[i]["path"].get<std::string>() + ": " + oa[i].dump() + " / " + ob[i].dump();
    if (oa.size() != ob.size()) return std::to_string(oa.size()) + " objects / " + std::to_string(ob.size());
    return "";
  }
  /// The dump without the objects under `path` (shown differently on purpose).
  static Json Without(Json state, const std::string& path) {
    Json kept = Json::array();
    for (Json& o : state["objects"]) {
      const std::string p = o["path"].get<std::string>();
      if (p != path && p.rfind(path + "/", 0) != 0) kept.push_back(std::move(o));
    }
    state["objects"] = std::move(kept);
    return state;
  }

  fs::path dir;
};

struct PauseScript {
  const char* name;
  const char* script;  // pauses from 1 s to 3 s of run time
};

class PausedStretchTest : public PauseMenuTest, public ::testing::WithParamInterface<PauseScript> {};

// Two seconds paused in a six-second run leave the raid exactly where four seconds of play do:
// the countdown, the character, every routine and tween took up where they stopped.
TEST_P(PausedStretchTest, LeavesTheRaidWhereThePlayedTimeAloneWould) {
  const Json played = Play("played", "Level 1", 4, "[]");
  const Json paused = Play("paused", "Level 1", 6, GetParam().script);
  // The menu itself was opened in one run only (its column was laid out then).
  EXPECT_EQ(Difference(Without(paused, "GlobalUI/PauseUI"), Without(played, "GlobalUI/PauseUI")), "");
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PausedStretchTest,
    ::testing::Values(PauseScript{"Buttons",
                                  R"([{"at":1,"tap":"PauseButton"},{"at":3,"tap":"ResumeButton"}])"},
                      PauseScript{"EscapeKey", R"([{"at":1,"key":"Escape"},{"at":3,"key":"Escape"}])"},
                      PauseScript{"ThroughSettings",
                                  R"([{"at":1,"tap":"PauseButton"},{"at":1.5,"tap":"SettingsButton"},
                                      {"at":2,"tap":"SettingsBackButton"},{"at":2.3,"tap":"SettingsButton"},
                                      {"at":2.6,"key":"Escape"},{"at":3,"key":"Escape"}])"}),
    [](const ::testing::TestParamInfo<PauseScript>& c) { return std::string(c.param.name); });

// The bot's clock is the game's: two seconds paused in an autoplayed raid change nothing of it.
TEST_F(PauseMenuTest, TheBotWaitsOutAPauseWithTheGame) {
  auto autoplay = [&](const std::string& run, double seconds, const std::string& script) {
    const fs::path data = dir / run;
    fs::create_directories(data);
    std::ofstream(data / "GameData.json") << kRecord;
    std::ofstream(dir / (run + ".in.json")) << script;
    RunResult r =
        RunGame("--headless --autoplay --seed 5 --data-dir " + data.string() +
                " --scene \"Level 1\" --seconds " + std::to_string(seconds) + " --input " +
                (dir / (run + ".in.json")).string() + " --state-out " + (dir / (run + ".json")).string());
    EXPECT_EQ(r.code, 0) << r.out;
    return Json::parse(Slurp(dir / (run + ".json")));
  };
  const Json played = autoplay("played", 14, "[]");
  const Json paused = autoplay("paused", 16, R"([{"at":6,"pause":true},{"at":8,"pause":false}])");
  EXPECT_EQ(Difference(paused, played), "");
}

TEST_F(PauseMenuTest, ARaidAtDoubleSpeedIsTheSameRaidInHalfTheTime) {
  const Json normal = Play("normal", "Level 1", 24, "[]");
  const Json fast = Play("fast", "Level 1", 12, R"([{"at":0,"tap":"SpeedButton"}])");
  // Only the control's own label tells the runs apart.
  const std::string button = "GlobalUI/RaidControls/SpeedButton";
  const Json& label = DumpedObject(fast, button + "/Label");
  EXPECT_EQ(DumpedFields(label, "Text")["text"], "2x");
  EXPECT_EQ(Difference(Without(fast, button), Without(normal, button)), "");
}

TEST_F(PauseMenuTest, TheSettingsPanelSavesEachChoiceAndTheNextRaidKeepsTheSpeed) {
  // From the lobby: every control once, the music twice.
  const Json lobby =
      Play("keep", "Lobby", 3, R"([{"at":0.5,"tap":"PauseButton"},{"at":0.7,"tap":"SettingsButton"},
      {"at":0.8,"tap":"MusicDownButton"},{"at":0.9,"tap":"MusicDownButton"},{"at":1,"tap":"EffectsUpButton"},
      {"at":1.1,"tap":"VibrationButton"},{"at":1.2,"tap":"RememberSpeedButton"},{"at":1.3,"tap":"InterfaceSizeButton"},
      {"at":1.4,"tap":"FrameRateCapButton"},{"at":1.5,"tap":"ShowFrameRateButton"}])");
  EXPECT_EQ(
      Slurp(dir / "keep" / "Settings.json"),
      R"({"musicVolume":0.6,"effectsVolume":1.0,"vibration":false,"rememberSpeedUp":true,"speedUp":false,)"
      R"("interfaceSize":"Large","frameRateCap":30,"showFrameRate":true,"renderScale":1.0})");
  const std::string panel = "GlobalUI/PauseUI/SettingsPanel/Content/";
  EXPECT_EQ(DumpedFields(DumpedObject(lobby, panel + "MusicRow/Value"), "Text")["text"], "60%");
  EXPECT_EQ(DumpedFields(DumpedObject(lobby, panel + "InterfaceSizeRow/InterfaceSizeButton/Caption"),
                         "Text")["text"],
            "LARGE");
  EXPECT_EQ(Slurp(dir / "keep" / "GameData.json").find("music"), std::string::npos);

  // With the speed remembered, a raid left at 2x makes the next one start at 2x.
  auto label = [](const Json& state) {
    return DumpedFields(DumpedObject(state, "GlobalUI/RaidControls/SpeedButton/Label"), "Text")["text"];
  };
  const fs::path data = dir / "keep";
  std::ofstream(dir / "speed.in.json") << R"([{"at":0.5,"tap":"SpeedButton"}])";
  RunResult r = RunGame("--headless --data-dir " + data.string() +
                        " --scene \"Level 1\" --seconds 1 --input " + (dir / "speed.in.json").string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(Slurp(data / "Settings.json").find("\"speedUp\":true"), std::string::npos);
  r = RunGame("--headless --data-dir " + data.string() + " --scene \"Level 1\" --seconds 0.5 --state-out " +
              (dir / "next.json").string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(label(Json::parse(Slurp(dir / "next.json"))), "2x");
}

TEST_F(PauseMenuTest, LeavingARaidIsOneLossAndLeavesTheSaveAsItWas) {
  const std::string leave =
      R"([{"at":1,"tap":"PauseButton"},{"at":1.5,"tap":"LeaveRaidButton"},{"at":2,"tap":"LeaveCancelButton"},)"
      R"({"at":2.5,"tap":"LeaveRaidButton"},{"at":3,"tap":"LeaveConfirmButton"}])";
  const Json state = Play("left", "Level 1", 3.1, leave);
  EXPECT_EQ(state["scene"], "Lobby");
  const std::vector<Json> lines = Analytics("left");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front()["event"], "level_start");
  EXPECT_EQ(Finishes(lines, "lose"), 1);
  EXPECT_EQ(Finishes(lines, "win"), 0);
  // Back in the lobby, the lobby writes its own layout when the run ends; the progress the raid
  // could have touched is as it was.
  Json saved = Json::parse(Slurp(dir / "left" / "GameData.json")), before = Json::parse(kRecord);
  for (const char* lobbyOwn :
       {"unlockingZonesPositions", "unlockingZonesProgresses", "resourcesPointsPositions",
        "resourcesPointHitsTaken", "lastRandomResourcePointNumber"}) {
    saved.erase(lobbyOwn);
    before.erase(lobbyOwn);
  }
  EXPECT_EQ(saved, before);

  // A raid lost to the enemies and returned from, with as long in the lobby after, leaves the
  // very same file.
  Play("lost", "Level 1", 120.1, R"([{"at":120,"tap":"ReturnButton"}])");
  EXPECT_EQ(Finishes(Analytics("lost"), "lose"), 1);
  EXPECT_EQ(Slurp(dir / "lost" / "GameData.json"), Slurp(dir / "left" / "GameData.json"));

  // Once the raid is over the menu no longer offers to leave it: it ends through its own screen.
  const Json over = Play("over", "Level 1", 120.5, R"([{"at":120.2,"key":"Escape"}])");
  EXPECT_TRUE(DumpedObject(over, "GlobalUI/PauseUI/PausePanel").at("active").get<bool>());
  EXPECT_FALSE(DumpedObject(over, "GlobalUI/PauseUI/PausePanel/Content/Buttons/LeaveRaidButton")
                   .at("active")
                   .get<bool>());
}

}  // namespace
