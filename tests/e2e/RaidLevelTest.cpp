// Shipped raid levels played headless through the runner from save records written here: a
// level with nothing bought is lost, a debug-menu win pays its rewards after the collect tap,
// the fifth level sends its boss wave last, and every raid reports its start first.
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

// Gives each test a folder of its own: the game's data folder `d` inside it holds the save record
// and the analytics, while the input script and the state dump lie beside it. A test writes the
// record, plays, then reads those files back.
class RaidLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-raidlevel-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left under the same name would bring an old save or old analytics into this run.
    fs::remove_all(dir);
    fs::create_directories(dir / "d");
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Writes the save record the run starts from.
  void WriteSave(const std::string& record) { std::ofstream(dir / "d" / "GameData.json") << record; }

  /// Runs a scene headless with an input script; the state dump lands in s.json.
  RunResult Play(const std::string& scene, double seconds, const std::string& script = "[]") {
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the runner starts. The default `[]` is a run without input.
    std::ofstream(dir / "in.json") << script;
    return RunGame("--headless --seed 7 --data-dir " + (dir / "d").string() + " --scene \"" + scene +
                   "\" --seconds " + std::to_string(seconds) + " --input " + (dir / "in.json").string() +
                   " --state-out " + (dir / "s.json").string());
  }

  /// The analytics lines of the run, parsed.
  std::vector<Json> Analytics() const {
    std::vector<Json> out;
    // If the file can't be opened the loop never runs and the result is empty, so callers check
    // that before using `front()`.
    std::ifstream in(dir / "d" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(Json::parse(line));
    return out;
  }
  // `params` is itself JSON text inside a string, so the filter is a plain substring with its
  // quotes, such as `"result":"lose"`. The empty default is found in every string and counts all
  // lines of the event.
  static int Count(const std::vector<Json>& lines, const std::string& event, const std::string& params = "") {
    int n = 0;
    for (const Json& l : lines)
      if (l["event"] == event && l["params"].get<std::string>().find(params) != std::string::npos) ++n;
    return n;
  }
  static Json Config(const std::string& name) {
    return Json::parse(Slurp(fs::path(HK_CONTENT_DIR) / "configs" / (name + ".json")));
  }
  /// The dumped fields of the first component of that type anywhere in the state dump.
  static const Json& FieldsOf(const Json& state, const std::string& type) {
    // The result refers into `state`, so the caller must keep the parsed dump alive while using
    // it.
    for (const Json& o : state["objects"])
      for (const Json& c : o["components"])
        if (c["type"] == type) return c["fields"];
    throw std::runtime_error("no " + type + " in the dump");
  }
  // Reports the first object carrying the component; a dump without one gives false too, the same
  // as an inactive object.
  static bool ActiveWith(const Json& state, const std::string& type) {
    for (const Json& o : state["objects"])
      for (const Json& c : o["components"])
        if (c["type"] == type) return o["active"].get<bool>();
    return false;
  }

  fs::path dir;
};

TEST_F(RaidLevelTest, LevelOneWithNothingBoughtIsLostAndTheSaveIsUntouched) {
  // Kept as a string because the file is later compared with it character by character; even the
  // same values written in another layout would fail.
  const std::string record = R"({"tutorLevelNumber":2,"levelNumber":1,"resourcesCount":[3,4,5,6,7,8]})";
  WriteSave(record);
  RunResult r = Play("Level 1", 120);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene \"Level 1\", 0 errors logged"), std::string::npos) << r.out;
  const Json state = Json::parse(Slurp(dir / "s.json"));
  EXPECT_TRUE(ActiveWith(state, "LoseScreen")) << "the loss screen is shown";
  EXPECT_FALSE(ActiveWith(state, "WinScreen"));
  EXPECT_LE(FieldsOf(state, "CastleRaid")["hp"].get<int>(), 0);

  const std::vector<Json> lines = Analytics();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front()["event"], "level_start");
  // Raid numbers count on from the tutorial's "1", so the record's level 1 is reported as "2".
  EXPECT_EQ(lines.front()["params"], "{\"level_number\":\"2\"}");
  EXPECT_EQ(Count(lines, "level_finish"), 1);
  EXPECT_EQ(Count(lines, "level_finish", "\"result\":\"lose\""), 1);
  EXPECT_EQ(Slurp(dir / "d" / "GameData.json"), record) << "a loss writes nothing";

  // The return control goes back to the lobby, still without a save of the raid; and the same
  // run writes the same analytics lines, dates included.
  const std::string firstRun = Slurp(dir / "d" / "analytics.jsonl");
  // The second run must be compared by its own lines alone. The save stays, being still the record
  // the first run started from.
  fs::remove(dir / "d" / "analytics.jsonl");
  // The tap comes at 120 s, where the first run stopped, and leaves two seconds for the lobby. The
  // comparison below therefore also demands that returning adds no analytics line.
  r = Play("Level 1", 122, R"([{"at":120,"tap":"ReturnButton"}])");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene \"Lobby\""), std::string::npos) << r.out;
  EXPECT_EQ(Slurp(dir / "d" / "analytics.jsonl"), firstRun);
  const Json saved = Json::parse(Slurp(dir / "d" / "GameData.json"));
  EXPECT_EQ(saved["levelNumber"].get<int>(), 1) << "the level is still to be won";
  EXPECT_EQ(saved["resourcesCount"], Json::parse(record)["resourcesCount"]);
}

TEST_F(RaidLevelTest, ADebugWinPaysGoldAndDiamondsAfterTheCollectTap) {
  // Gold (index 3) and diamonds (index 5) start above zero, so a reward that replaced the amount
  // instead of adding to it would show.
  WriteSave(R"({"tutorLevelNumber":2,"levelNumber":2,"resourcesCount":[0,0,0,40,0,3]})");
  const Json progression = Config("global_progression");
  // The tap at 2 s leaves six seconds for the reward flights and the win screen's two-second
  // minimum before the lobby loads.
  RunResult r = Play("Level 2", 8, R"([{"at":1,"key":"F3"},{"at":2,"tap":"CollectButton"}])");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene \"Lobby\", 0 errors logged"), std::string::npos) << r.out;
  const Json saved = Json::parse(Slurp(dir / "d" / "GameData.json"));
  EXPECT_EQ(saved["levelNumber"].get<int>(), 3);
  EXPECT_EQ(saved["resourcesCount"][3].get<int>(), 40 + progression["goldForWinCount"].get<int>());
  EXPECT_EQ(saved["resourcesCount"][5].get<int>(), 3 + progression["diamondsForWinCount"].get<int>());
  const std::vector<Json> lines = Analytics();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front()["event"], "level_start");
  EXPECT_EQ(Count(lines, "level_finish", "\"result\":\"win\""), 1);
  // The record held level 2 during the raid, reported as 2 + 1 = 3; counting from the already
  // advanced level 3 would give 4.
  EXPECT_EQ(Count(lines, "level_finish", "\"level_number\":\"3\""), 1)
      << "the number of the level just played";
}

TEST_F(RaidLevelTest, TheFifthLevelSendsItsBossWaveLast) {
  // Index 0 of the boss order holds 2, so the expected wave is `_bossesWaves[2]`, not the one at
  // the index itself.
  WriteSave(R"({"tutorLevelNumber":2,"levelNumber":5,"currentBossIndex":0,"bossesNumbers":[2,0,1,3,4,5]})");
  RunResult r = Play("Level 5", 2);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene \"Level 5\", 0 errors logged"), std::string::npos) << r.out;
  const Json state = Json::parse(Slurp(dir / "s.json"));
  const Json& raid = FieldsOf(state, "RaidManager");
  EXPECT_TRUE(raid["isBossLevel"].get<bool>());
  const Json& waves = raid["_waves"];
  // With fewer than two waves there would be no ordinary wave before the boss, and the loop below
  // would check nothing.
  ASSERT_GE(waves.size(), 2u);
  const Json& bossWaves = raid["_bossesWaves"];
  ASSERT_EQ(bossWaves.size(), 6u);
  EXPECT_EQ(waves.back(), bossWaves[2]) << "boss number 2, picked by the record's boss order";
  for (size_t i = 0; i + 1 < waves.size(); ++i) EXPECT_NE(waves[i], bossWaves[2]);
  EXPECT_EQ(Analytics().front()["event"], "level_start");
}

TEST_F(RaidLevelTest, EveryRaidReportsItsStartFirst) {
  // A fresh data folder opens the first tutorial level, which waits for its script.
  RunResult r = RunGame("--headless --seed 7 --seconds 2 --data-dir " + (dir / "d").string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene \"Tutor 1\""), std::string::npos) << r.out;
  std::vector<Json> lines = Analytics();
  // Exactly one line means the start was reported once and nothing else was logged.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["params"], "{\"level_number\":\"1\"}");
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("Level " + std::to_string(level));
    // All rounds share one data folder, so the file is cleared for the single line expected below
    // to be this round's.
    fs::remove(dir / "d" / "analytics.jsonl");
    WriteSave(R"({"tutorLevelNumber":2,"levelNumber":)" + std::to_string(level) + "}");
    r = Play("Level " + std::to_string(level), 1);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(", 0 errors logged"), std::string::npos) << r.out;
    lines = Analytics();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["params"], "{\"level_number\":\"" + std::to_string(level + 1) + "\"}");
  }
}

}  // namespace
