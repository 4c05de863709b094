#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/state/RunState.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The log file never grows past its limit, across lines and across runs that append to it: it
// rolls over to one previous file, which the next roll replaces.
class DebugLogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Debug::SetConsole(false);
    engine::Debug::SetLogFileLimit(1000);
  }
  void TearDown() override {
    engine::Debug::SetLogFile("");
    fs::remove_all(dir);
  }
  fs::path Log() const { return dir / "game.log"; }
  fs::path Previous() const { return dir / "game.log.prev"; }
  engine::RunState::Fresh fresh;
  fs::path dir;
};

TEST_F(DebugLogFileTest, LinesPastTheLimitStartANewFileAndKeepOnePrevious) {
  engine::Debug::SetLogFile(Log().string());
  for (int i = 0; i < 100; ++i) engine::Debug::Log("line " + std::to_string(i) + std::string(40, '.'));
  EXPECT_LE(fs::file_size(Log()), 1000u);
  EXPECT_LE(fs::file_size(Previous()), 1000u);
  // The newest line is in the file in use, the ones just before it in the previous file, and
  // nothing else is kept.
  EXPECT_NE(Read(Log()).find("line 99."), std::string::npos);
  const std::string previous = Read(Previous());
  EXPECT_EQ(previous.find("line 0."), std::string::npos);
  EXPECT_EQ(Read(Log()).size() + previous.size() > 1000u, true);
  std::set<std::string> files;
  for (auto& e : fs::directory_iterator(dir)) files.insert(e.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"game.log", "game.log.prev"}));
}

TEST_F(DebugLogFileTest, AFileAtTheLimitRollsWhenOpened) {
  std::ofstream(Log()) << std::string(1500, 'x') << "\n";
  engine::Debug::SetLogFile(Log().string());
  engine::Debug::Log("first of this run");
  EXPECT_EQ(Read(Log()), "first of this run\n");
  EXPECT_EQ(fs::file_size(Previous()), 1501u);
  // A run that finds room appends, as before.
  engine::Debug::SetLogFile("");
  engine::Debug::SetLogFile(Log().string());
  engine::Debug::LogError("second");
  EXPECT_EQ(Read(Log()), "first of this run\n[error] second\n");
}

}  // namespace
