/*
 * Starts the built runner with real command lines and judges it by exit code, printed output and
 * the files it leaves, then calls the option and input-script parsers directly. The runner tests
 * share a fixture that gives each its own scratch folder, where "d" serves as the game's data
 * folder and scripts and state dumps lie beside it. A test that needs an earlier save writes
 * GameData.json into "d" first; otherwise the run begins from nothing. Refused arguments show as
 * exit code 2 from the runner, and as exceptions when the parsers are called in process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DataPaths.h"
#include "InputScript.h"
#include "Runner.h"
#include "engine/core/Errors.h"
#include "engine/io/Json.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side apart, and the test name does the
    // same for tests within one program.
    dir = fs::temp_directory_path() / ("hk-e2e-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a run that died before TearDown may have left a folder of
    // this name; its old save would turn a first start into a later one.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(RunnerTest, FirstStartLoadsTheTutorialLevel) {
  // Neither a save nor --scene is given, so the scene is the runner's own choice for a new player.
  auto r = RunGame("--headless --data-dir " + (dir / "d").string() + " --seconds 1");
  EXPECT_EQ(r.code, 0) << r.out;
  // A run that logs a few errors still exits 0, so the error count has to be matched in the output
  // as well.
  EXPECT_NE(r.out.find("scene \"Tutor 1\", 0 errors logged"), std::string::npos) << r.out;
  EXPECT_NE(Slurp(dir / "d" / "game.log").find("<color=blue>Game data loaded</color>"), std::string::npos);
}

TEST_F(RunnerTest, QuitInTheLobbyWritesTheFirstVisitRecord) {
  auto r = RunGame("--headless --data-dir " + (dir / "d").string() + " --scene Lobby --seed 5 --seconds 0.5");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string saved = Slurp(dir / "d" / "GameData.json");
  // The lobby's resource points and unlocking zones enter their saved entries on the first visit,
  // all whole and all closed; the lobby start marks the visit and picks one of the three crystal
  // groups; the rest is the fresh record.
  const engine::Json record = engine::Json::parse(saved);
  // The number of points comes from the record itself, so the scene may gain or lose some without
  // breaking this test; what must hold is one zero hit count per saved position.
  const size_t points = record["resourcesPointsPositions"].size();
  // With no points at all the comparison below would set one empty list against another and prove
  // nothing.
  EXPECT_GT(points, 0u);
  EXPECT_EQ(record["resourcesPointHitsTaken"], engine::Json(std::vector<int>(points, 0)));
  // The level zones (never walked into) and the resource zones that show at castle level 1, at
  // their full price; the gates behind the castle-level paths have not appeared yet.
  EXPECT_EQ(record["unlockingZonesProgresses"],
            engine::Json(std::vector<int>{999, 999, 999, 10, 10, 12, 999, 999}));
  // One position for each of the eight progress values compared above.
  EXPECT_EQ(record["unlockingZonesPositions"].size(), 8u);
  const int group = record["lastRandomResourcePointNumber"].get<int>();
  EXPECT_TRUE(group >= 0 && group < 3) << group;
  // The text before the first position list is compared as written, so key order and spacing are
  // pinned along with the values. The lists after it depend on the scene and are checked through
  // the parsed record instead.
  const size_t from = saved.find("\"unlockingZonesPositions\"");
  const size_t to = saved.find("\"lastRandomResourcePointNumber\"");
  // A key that is not found gives npos, the largest size_t, so a missing first key fails here and
  // substr does not go on to return the whole file.
  ASSERT_LT(from, to) << saved;
  EXPECT_EQ(
      saved.substr(0, from),
      "{\"isFirstTimeInLobby\":false,\"tutorLevelNumber\":1,\"levelNumber\":1,\"gameFinishedCount\":0,"
      "\"castleLevel\":1,\"castleUpgradesCount\":0,\"bossesNumbers\":[0,1,2,3,4,5],\"currentBossIndex\":0,"
      "\"toolsUpgradesCount\":[0,0,0],\"resourcesCount\":[0,0,0,0,0,0],\"battleBuildingsLevels\":[1,1,1,1,1,"
      "1],");
}

TEST_F(RunnerTest, ALaterStartGoesToTheLobbyAndScriptedPauseSavesThere) {
  fs::create_directories(dir / "d");
  // Only two keys are given. Castle level 2 differs from the fresh record's 1, so finding it in
  // the file after the saves shows that the loaded progress was kept and not replaced by a new
  // record.
  std::ofstream(dir / "d" / "GameData.json") << "{\"tutorLevelNumber\":2,\"castleLevel\":2}";
  std::ofstream(dir / "in.json")
      << R"([{"at":0.5,"pause":true},{"at":0.6,"pause":false},{"at":0.8,"quit":true}])";
  // The five seconds are only an upper limit: the script quits at 0.8.
  auto r = RunGame("--headless --data-dir " + (dir / "d").string() + " --seconds 5 --input " +
                   (dir / "in.json").string() + " --state-out " + (dir / "s.json").string());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene \"Lobby\""), std::string::npos) << r.out;
  std::string log = Slurp(dir / "d" / "game.log");
  // Saved once by the pause and once by the quit.
  size_t first = log.find("Game data saved");
  ASSERT_NE(first, std::string::npos) << log;
  // Searching from first + 1 steps past the match already found; from first itself the same line
  // would count twice.
  EXPECT_NE(log.find("Game data saved", first + 1), std::string::npos) << log;
  std::string state = Slurp(dir / "s.json");
  // The dump puts a space after its colons and the saved record does not, so the two are searched
  // for with different spelling.
  EXPECT_NE(state.find("\"scene\": \"Lobby\""), std::string::npos);
  EXPECT_NE(state.find("\"path\": \"GlobalUI/ResourcesPanel\""), std::string::npos);
  EXPECT_NE(Slurp(dir / "d" / "GameData.json").find("\"castleLevel\":2"), std::string::npos);
}

TEST_F(RunnerTest, SameSeedSameDump) {
  std::string a, b;
  for (auto* out : {&a, &b}) {
    // The second run must not start from a save the first one left, or the dumps could differ for
    // a reason other than the seed.
    fs::remove_all(dir / "d");
    auto r = RunGame("--headless --data-dir " + (dir / "d").string() +
                     " --scene \"Level 1\" --seed 5 --seconds 0.5 --state-out " + (dir / "s.json").string());
    ASSERT_EQ(r.code, 0) << r.out;
    *out = Slurp(dir / "s.json");
  }
  EXPECT_EQ(a, b);
}

TEST_F(RunnerTest, AHeadlessRunTakesTheWindowSizeAsItsScreenAndDumpsRotations) {
  struct Case {
    const char* window;
    // The empty window text leaves the option out and so checks the default of 1080x1920. The
    // other two begin with a space because they are appended straight after "0.2".
    int width, height;
  } cases[] = {{"", 1080, 1920}, {" --window 1280x720", 1280, 720}, {" --window 540x960", 540, 960}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    fs::remove_all(dir / "d");
    auto r = RunGame("--headless --data-dir " + (dir / "d").string() + " --scene \"Level 1\" --seconds 0.2" +
                     c.window + " --state-out " + (dir / "s.json").string());
    ASSERT_EQ(r.code, 0) << r.out;
    const engine::Json state = engine::Json::parse(Slurp(dir / "s.json"));
    const engine::Json& camera = DumpedObject(state, "Main Camera");
    EXPECT_EQ(DumpedFields(camera, "Camera")["pixelWidth"].get<int>(), c.width);
    EXPECT_EQ(DumpedFields(camera, "Camera")["pixelHeight"].get<int>(), c.height);
    // The raid camera looks down at the road: turned about X, as its template has it.
    ASSERT_EQ(camera["rotation"].size(), 3u);
    EXPECT_GT(camera["rotation"][0].get<double>(), 10.0);
  }
}

TEST_F(RunnerTest, BadInputIsRefusedBeforeTheRun) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--scene Nowhere", "unknown scene \"Nowhere\""},
      {"--seconds soon", "--seconds expects a number"},
      {"--frobnicate", "unknown option --frobnicate"},
  };
  for (auto& c : cases) {
    auto r = RunGame("--headless --data-dir " + (dir / "d").string() + " " + c.args);
    // Code 2 means refused before playing; a run that was played but failed in every frame ends
    // with 1.
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
  // The first step is valid, so the message must point at the second one, counting from 1.
  std::ofstream(dir / "bad.json") << R"([{"at":1,"joystick":[0,1]},{"at":2,"key":"F99"}])";
  auto r =
      RunGame("--headless --data-dir " + (dir / "d").string() + " --input " + (dir / "bad.json").string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("step 2: unknown key \"F99\""), std::string::npos) << r.out;
}

// The runner finds its data from its own location, whatever the working folder: a copy laid out
// as an install (bin/ beside share/harvest-keep) runs, a copy with nothing beside it says where
// it looked.
TEST_F(RunnerTest, DataIsFoundBesideTheProgramNotTheWorkingFolder) {
  // Two copies of the program: bin gets a data folder next to it under the same prefix, lone gets
  // none.
  const fs::path bin = dir / "prefix" / "bin", lone = dir / "lone";
  fs::create_directories(bin);
  fs::create_directories(lone);
  fs::copy_file(HK_RUNNER_PATH, bin / "harvest-keep");
  fs::copy_file(HK_RUNNER_PATH, lone / "harvest-keep");
  const fs::path data = dir / "prefix" / DataPaths::kSubdir;
  fs::create_directories(data);
  // Links spare copying the content, and TearDown stays harmless to it: remove_all deletes a
  // symlink itself and does not follow it.
  fs::create_directory_symlink(HK_CONTENT_DIR, data / "content");
  fs::create_directory_symlink(HK_GENERATED_CONTENT_DIR, data / "generated");

  auto r = RunCommand("cd / && " + (bin / "harvest-keep").string() + " --headless --seconds 0.5 --data-dir " +
                      (dir / "d").string());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene \"Tutor 1\", 0 errors logged"), std::string::npos) << r.out;

  // The working folder here is the prefix, which does hold usable data. A program that searched
  // from the working folder would start, and the expected refusal would not come.
  r = RunCommand("cd " + (dir / "prefix").string() + " && " + (lone / "harvest-keep").string() +
                 " --headless --seconds 0.5 --data-dir " + (dir / "d").string());
  EXPECT_EQ(r.code, 2) << r.out;
  // Two places are tried in order: the subfolder under the parent of the program's folder, then
  // under the program's folder. For lone/harvest-keep that is dir first, then dir/lone.
  EXPECT_NE(r.out.find("no content/build.json in " + (dir / DataPaths::kSubdir).string() + " or " +
                       (lone / DataPaths::kSubdir).string()),
            std::string::npos)
      << r.out;
}

TEST(RunOptionsTest, NumbersArePlainFiniteAndInRangeAndPathsAreReal) {
  // This path exists but is a file, so --content has to test for a folder and not merely for
  // existence.
  const std::string file = (fs::temp_directory_path() / ("hk-opt-" + std::to_string(::getpid()))).string();
  std::ofstream(file) << "x";
  // The rows sit on and just past the limits: seed 18446744073709551615 is the largest 64-bit
  // value and is accepted, one more is refused. The C library's strtod would read nan, inf and
  // 0x10 as numbers, so the option parser has to turn them away itself.
  struct Case {
    std::vector<std::string> args;
    const char* message;  // "" when the options are fine
  } cases[] = {
      {{"--seconds", "nan"}, "--seconds expects a number, got \"nan\""},
      {{"--seconds", "inf"}, "--seconds expects a number"},
      {{"--seconds", "0x10"}, "--seconds expects a number"},
      {{"--seconds", "1e300"}, "--seconds must be from 0 to 86400, got \"1e300\""},
      {{"--seconds", "-1"}, "--seconds must be from 0 to 86400"},
      {{"--dt", "1e-9"}, "--dt must be from 0.001 to 1"},
      {{"--dt", "nan"}, "--dt expects a number"},
      {{"--seed", "-1"}, "--seed expects a whole number from 0 to 18446744073709551615"},
      {{"--seed", "1e3"}, "--seed expects a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed expects a whole number"},
      {{"--seed", ""}, "--seed expects a whole number"},
      {{"--screenshot", "nan:a.png"}, "--screenshot expects a number"},
      {{"--screenshot", "-1:a.png"}, "--screenshot must be from 0 to 86400"},
      {{"--window", "nanx100"}, "--window expects a number"},
      {{"--render-scale", "10"}, "--render-scale must be from 25 to 100, got \"10\""},
      {{"--render-scale", "half"}, "--render-scale expects a number"},
      {{"--content", "/nonexistent/hk"}, "--content names no folder"},
      {{"--content", file}, "--content names no folder"},
      {{"--data-dir", ""}, "--data-dir needs a non-empty value"},
      {{"--levels", "3"}, "--levels needs --autoplay"},
      {{"--autoplay", "--levels", "0"}, "--levels must be from 1 to 10000"},
      {{"--autoplay", "--levels", "2.5"}, "--levels expects a whole number, got \"2.5\""},
      {{"--autoplay", "--report", "r"}, "--report needs --levels"},
      {{"--autoplay", "--levels", "2", "--report", ""}, "--report needs a non-empty value"},
      {{"--" + std::string(100000, 'x')}, "unknown option --xxxx"},
      {{"--seed", "18446744073709551615", "--seconds", "0", "--dt", "0.001", "--screenshot", "0:a.png"}, ""},
  };
  for (auto& c : cases) {
    std::vector<char*> argv{const_cast<char*>("harvest-keep")};
    // The pointers lead into the strings of c.args, so the loop must go by reference; pointers
    // into a copy would dangle before Parse reads them.
    for (auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    std::string got;
    try {
      RunOptions o = RunOptions::Parse(static_cast<int>(argv.size()), argv.data());
      if (!*c.message) {
        EXPECT_EQ(o.seed, UINT64_MAX);
        EXPECT_EQ(o.seconds, 0.0);
      }
    } catch (const std::invalid_argument& e) {
      got = e.what();
    }
    // rfind from position 0 can match only at the start, which makes this a prefix test. If bad
    // arguments are accepted, got stays empty, the result is npos and the check fails.
    EXPECT_EQ(got.rfind(c.message, 0), 0u) << "got: " << got.substr(0, 200) << "\nwant: " << c.message;
    // The option name of 100000 characters must be cut short in the message.
    EXPECT_LT(got.size(), 200u);
  }
  fs::remove(file);
  // The ranges are stated where a user looks for them.
  for (const char* range :
       {"0 to 86400", "0.001 to 1", "0 to 18446744073709551615", "64 to 8192", "25 to 100"})
    EXPECT_NE(RunOptions::Usage().find(range), std::string::npos) << range;
}

TEST(InputScriptTest, ParsesStepsAndRefusesMalformedOnes) {
  auto s = InputScript::Parse(
      R"([{"at":0.5,"joystick":[0,2]},{"at":2,"key":"F2"},{"at":3,"tap":"UpgradeButton"},{"at":4,"pause":true},{"at":6,"quit":true}])",
      "in.json");
  EXPECT_EQ(s.size(), 5u);
  auto due = s.TakeDue(0.5);
  // ASSERT and not EXPECT, because due[0] is read next and an empty list would be read out of
  // bounds.
  ASSERT_EQ(due.size(), 1u);
  EXPECT_FLOAT_EQ(due[0].axis.y, 1.0f);  // clamped to length 1
  // Steps are due up to and including the given time, and taking them removes them: the steps at 2
  // and 3 come back here, the one at 0.5 does not.
  EXPECT_EQ(s.TakeDue(3.0).size(), 2u);
  const char* bad[] = {
      R"({"at":1})",                                     // not a list
      R"([{"joystick":[0,1]}])",                         // no time
      R"([{"at":2,"quit":true},{"at":1,"quit":true}])",  // out of order
      R"([{"at":1,"joystick":[0,1],"key":"F2"}])",       // two actions
      R"([{"at":1,"tap":""}])",
      R"([{"at":1,"fly":true}])",
      R"([{"at":-1,"quit":true}])",
  };
  for (auto* b : bad) EXPECT_THROW(InputScript::Parse(b, "in.json"), engine::ContentError) << b;
  // Outside text: every message names the file and the place, and echoes nothing at length.
  struct Case {
    // 1e400 is too large for a double, so reading the JSON fails, at the number's last character
    // in column 18. 1e39 fits a double but not a float, whose limit is about 3.4e38, so the step
    // is refused instead. With 100000 brackets the error comes at the 129th, so 128 levels are the
    // most allowed.
    std::string text;
    std::string message;
  } cases[] = {
      {"[{\"at\":1,\n \"joystick\":[1e400,0]}]", "in.json: line 2, column 18: number overflow"},
      {"[{\"at\":1,\"joystick\":[1e39,0]}]", "in.json: step 1: \"joystick\" must be [x, y]"},
      {std::string(100000, '[') + std::string(100000, ']'), "in.json: line 1, column 129: nested deeper"},
      {"[{\"at\":1,\"key\":\"" + std::string(1 << 20, 'K') + "\"}]", "in.json: step 1: unknown key \"KKK"},
      {"[{\"at\":1,\"" + std::string(1 << 20, 'a') + "\":1}]", "in.json: step 1: unknown action \"aaa"},
  };
  for (auto& c : cases) {
    try {
      InputScript::Parse(c.text, "in.json");
      // Reached only when Parse returns normally, which would mean the malformed text was
      // accepted.
      ADD_FAILURE() << c.message;
    } catch (const engine::ContentError& e) {
      std::string m = e.what();
      EXPECT_EQ(m.rfind(c.message, 0), 0u) << m.substr(0, 400);
      // Two of the texts carry a name of 1048576 characters, so a message that echoed it whole
      // would fail here.
      EXPECT_LT(m.size(), 400u);
    }
  }
}

}  // namespace
