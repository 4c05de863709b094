#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "Kestrel/DataSaveLoadSystem.h"
#include "support/GameFixture.h"

namespace {

using SaveKillTest = GameFixture;

// A child process saves over and over, each record one step on from the last and of another
// length; it is killed at a random moment. Whatever the moment, the next start finds the last
// complete record (old or new, never a mix or a cut), no error, and no temporary left behind.
TEST_F(SaveKillTest, AKillAtAnyMomentLeavesTheOldOrTheNewCompleteRecord) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web build cannot start or kill processes";
#endif
  namespace fs = std::filesystem;
  std::mt19937 rng(16);
  std::uniform_int_distribution<int> wait(0, 20000);
  auto step = [](GameData& d) {
    d.levelNumber += 1;
    // The length changes with every save, so a cut or mixed file cannot pass as whole.
    const size_t n = static_cast<size_t>(d.levelNumber % 37);
    d.unlockingZonesPositions.assign(n, {0.1f * static_cast<float>(d.levelNumber), 2.0f, -3.5f});
    d.unlockingZonesProgresses.assign(n, d.levelNumber % 1000);
  };
  step(SaveLoadManager::Record());
  SaveLoadManager::SaveGameData();
  int previous = 0, cutMidSave = 0;
  // The reliability script asks for more (HK_KILL_ROUNDS).
  const char* asked = std::getenv("HK_KILL_ROUNDS");
  const int rounds = asked ? std::max(1, std::atoi(asked)) : 120;
  for (int round = 0; round < rounds; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        step(SaveLoadManager::Record());
        SaveLoadManager::SaveGameData();
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(wait(rng)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (auto& e : fs::directory_iterator(dataDir))
      cutMidSave += e.path().filename().string().rfind(".GameData.json.tmp-", 0) == 0;
    errors.clear();
    SaveLoadManager::LoadGameData();
    ASSERT_TRUE(errors.empty()) << "round " << round << ": " << errors[0];
    const GameData& d = SaveLoadManager::Record();
    ASSERT_GE(d.levelNumber, previous) << round;
    EXPECT_EQ(d.unlockingZonesPositions.size(), static_cast<size_t>(d.levelNumber % 37)) << round;
    EXPECT_EQ(d.unlockingZonesProgresses,
              std::vector<int>(d.unlockingZonesPositions.size(), d.levelNumber % 1000));
    previous = d.levelNumber;
    // The previous save, a second name for a whole old file, is whole too and not ahead.
    if (fs::exists(SavePath() + ".prev")) {
      std::ifstream in(SavePath() + ".prev");
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      auto prev = Kestrel::DataSaveLoadSystem::FromJson<GameData>(text, "GameData.json.prev");
      ASSERT_TRUE(prev && prev->Validate().empty()) << round;
      EXPECT_LE(prev->levelNumber, d.levelNumber) << round;
      EXPECT_EQ(prev->unlockingZonesPositions.size(), static_cast<size_t>(prev->levelNumber % 37)) << round;
    }
    for (auto& e : fs::directory_iterator(dataDir))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  }
  // The kills did land inside saves (a temporary was left) and between them (saves went on).
  EXPECT_GT(cutMidSave, 0);
  EXPECT_GT(previous, 10);
  std::cout << "kills: " << rounds << ", inside a save: " << cutMidSave << ", saves: " << previous - 1
            << "\n";
}

}  // namespace
