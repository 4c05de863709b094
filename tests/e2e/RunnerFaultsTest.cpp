// The runner under conditions a player's machine or a careless caller can make: a disk that
// takes no more, an input that never ends or asks for a write per step, a report folder that
// cannot be written, a scene that fails every frame. Each ends the way its exit code says.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/Json.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

class RunnerFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-faults-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "d");
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Data() const { return (dir / "d").string(); }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  fs::path dir;
};

// Under a file-size limit no save fits; the game is not killed (the limit's signal), and the
// portal and the win screen still change scenes: the bot plays a raid and is back in the lobby.
TEST_F(RunnerFaultsTest, WithNoRoomForTheSaveThePortalAndTheWinScreenStillChangeScenes) {
  // Zones far from any, so the record never fits in the limit, not even after a win.
  std::string zones, progress;
  for (int i = 0; i < 40; ++i) {
    zones += std::string(i ? "," : "") + "{\"x\":" + std::to_string(900 + i) + ".5,\"y\":0.0,\"z\":-900.25}";
    progress += std::string(i ? "," : "") + "5";
  }
  const std::string before =
      R"({"isFirstTimeInLobby":false,"tutorLevelNumber":4,"unlockingZonesPositions":[)" + zones +
      R"(],"unlockingZonesProgresses":[)" + progress + "]}";
  std::ofstream(dir / "d" / "GameData.json") << before;
  // Blocks of 512 bytes (the shell's "ulimit -f"): the log's first lines fit, no save does.
  const RunResult r = RunCommand("ulimit -f 2; " + std::string(HK_RUNNER_PATH) +
                                 " --headless --seed 1 --autoplay --levels 1 --data-dir " + Data());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("autoplay: 1 raids played, 1 won"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("scene \"Lobby\", 1 errors logged"), std::string::npos) << r.out;
  EXPECT_EQ(Count(r.out, "Game data could not be saved (cannot write"), 1) << r.out;
  EXPECT_NE(r.out.find("File too large"), std::string::npos) << r.out;
  EXPECT_EQ(Slurp(dir / "d" / "GameData.json"), before);
}

TEST_F(RunnerFaultsTest, AnInputThatIsNoRegularFileIsRefusedAtOnce) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no FIFOs under node";
#endif
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& input : {fifo, dir}) {
    // A FIFO nobody writes would block the start for ever; the timeout only stops a failing run.
    const RunResult r = RunCommand("timeout 20 " + std::string(HK_RUNNER_PATH) + " --headless --data-dir " +
                                   Data() + " --seconds 1 --input " + input.string());
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("--input takes a regular file"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" frames, "), std::string::npos) << "nothing was played: " << r.out;
  }
}

// A small script asking for a write per step: ten thousand pause toggles in the lobby (each
// pause saves there) give a handful of writes, not five thousand.
TEST_F(RunnerFaultsTest, APauseStormCostsAFewSavesNotOnePerToggle) {
  std::ofstream script(dir / "storm.json");
  script << "[";
  for (int i = 0; i < 10000; ++i)
    script << (i ? "," : "") << "{\"at\":0.5,\"pause\":" << (i % 2 ? "false" : "true") << "}";
  script << "]";
  script.close();
  const auto start = std::chrono::steady_clock::now();
  const RunResult r = RunGame("--headless --seed 2 --scene Lobby --seconds 1 --data-dir " + Data() +
                              " --input " + (dir / "storm.json").string());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(r.code, 0) << r.out;
  const int saves = Count(Slurp(dir / "d" / "game.log"), "<color=green>Game data saved</color>");
  EXPECT_GE(saves, 2) << "the storm's save and the quit's";
  // The lobby's first visit, the storm's first, one a second while it lasts, the one after
  // its frame, the quit's.
  EXPECT_LE(saves, 4 + static_cast<int>(seconds)) << seconds << " s";
  // Not a timing assert on speed: a bound far above the run's own time that one write per
  // toggle (each flushed to disk) would not keep.
  EXPECT_LT(seconds, 120.0);
}

TEST_F(RunnerFaultsTest, AReportFolderThatCannotBeWrittenIsRefusedBeforePlaying) {
  std::ofstream(dir / "file") << "x";
  for (const fs::path& report : {dir / "file", dir / "file" / "sub"}) {
    const RunResult r =
        RunGame("--headless --autoplay --levels 1 --data-dir " + Data() + " --report " + report.string());
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("--report \"" + report.string() + "\" cannot be written"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find(" frames, "), std::string::npos) << "nothing was played: " << r.out;
  }
}

// The tutorial level with its interface object emptied: its camera and character fail every
// frame. The run says so in its exit code; a run with a few errors does not.
TEST_F(RunnerFaultsTest, ARunWhoseScenesFailEveryFrameExitsNonZero) {
  engine::Json scene = engine::Json::parse(Slurp(fs::path(HK_CONTENT_DIR) / "scenes" / "Tutor 1.json"));
  for (auto& o : scene["objects"])
    if (o.value("name", "") == "GlobalUI") o = engine::Json::object();
  fs::create_directories(dir / "content" / "scenes");
  std::ofstream(dir / "content" / "scenes" / "Tutor 1.json") << scene.dump();
  const RunResult r = RunGame("--headless --seconds 2 --scene \"Tutor 1\" --data-dir " + Data() +
                              " --content " + (dir / "content").string());
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("every one of the 120 frames logged an error"), std::string::npos) << r.out;

  // One bad tap logs one error: the run is still a run.
  std::ofstream(dir / "tap.json") << R"([{"at": 0.5, "tap": "Nothing Like It"}])";
  const RunResult ok =
      RunGame("--headless --seconds 2 --data-dir " + Data() + " --input " + (dir / "tap.json").string());
  EXPECT_EQ(ok.code, 0) << ok.out;
  EXPECT_NE(ok.out.find("1 errors logged"), std::string::npos) << ok.out;
}

TEST_F(RunnerFaultsTest, AScreenshotWithoutAWindowIsRefused) {
  const fs::path shot = dir / "shot.png";
  const RunResult r =
      RunGame("--headless --seconds 1 --data-dir " + Data() + " --screenshot 0.5:" + shot.string());
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find("--screenshot needs a window, and --headless runs draw nothing"), std::string::npos)
      << r.out;
  EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
