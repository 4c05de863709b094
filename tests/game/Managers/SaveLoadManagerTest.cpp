#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Kestrel/DataSaveLoadSystem.h"
#include "support/GameFixture.h"

namespace {

std::string ReadFile(const std::string& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
void WriteFile(const std::string& p, const std::string& t) {
  std::ofstream(p) << t;
}

using SaveLoadTest = GameFixture;

TEST_F(SaveLoadTest, FreshRecordIsWrittenCompactInFieldOrder) {
  SaveLoadManager::SaveGameData();
  EXPECT_EQ(
      ReadFile(SavePath()),
      "{\"isFirstTimeInLobby\":true,\"tutorLevelNumber\":1,\"levelNumber\":1,\"gameFinishedCount\":0,"
      "\"castleLevel\":1,\"castleUpgradesCount\":0,\"bossesNumbers\":[0,1,2,3,4,5],\"currentBossIndex\":0,"
      "\"toolsUpgradesCount\":[0,0,0],\"resourcesCount\":[0,0,0,0,0,0],\"battleBuildingsLevels\":[1,1,1,1,1,"
      "1],"
      "\"unlockingZonesPositions\":[],\"unlockingZonesProgresses\":[],\"resourcesPointsPositions\":[],"
      "\"resourcesPointHitsTaken\":[],\"lastRandomResourcePointNumber\":-10}");
  EXPECT_TRUE(Logged("<color=green>Game data saved</color>"));
}

TEST_F(SaveLoadTest, RoundTripKeepsEveryFieldBitForBit) {
  auto& d = *SaveLoadManager::GameData;
  d.isFirstTimeInLobby = false;
  d.levelNumber = 17;
  d.bossesNumbers = {5, 0, 1, 2, 3, 4};
  d.resourcesCount = {1, 2, 3, 4, 5, 1000000};
  // Awkward reals: ones that need nine digits, tiny, huge, negative zero, subnormal.
  const float awkward[] = {0.1f, 1.0f / 3.0f, 123456.789f, -7.5e-7f, 3.4e38f, -0.0f, 1e-40f, 16777217.0f};
  for (float f : awkward) {
    d.unlockingZonesPositions.push_back({f, -f, f * 0.5f});
    d.unlockingZonesProgresses.push_back(-10);
    d.resourcesPointsPositions.push_back({-f, f, 2.0f});
    d.resourcesPointHitsTaken.push_back(3);
  }
  GameData before = d;
  SaveLoadManager::SaveGameData();
  SaveLoadManager::GameData.reset();
  SaveLoadManager::LoadGameData();
  const GameData& after = *SaveLoadManager::GameData;
  ASSERT_EQ(after.unlockingZonesPositions.size(), before.unlockingZonesPositions.size());
  for (size_t i = 0; i < before.unlockingZonesPositions.size(); ++i) {
    EXPECT_EQ(std::memcmp(&before.unlockingZonesPositions[i], &after.unlockingZonesPositions[i],
                          sizeof(engine::Vector3)),
              0)
        << i;
    EXPECT_EQ(std::memcmp(&before.resourcesPointsPositions[i], &after.resourcesPointsPositions[i],
                          sizeof(engine::Vector3)),
              0)
        << i;
  }
  EXPECT_EQ(after, before);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveLoadTest, MissingOrEmptyFileGivesAFreshRecord) {
  for (const char* content : {static_cast<const char*>(nullptr), "", "  \n"}) {
    std::filesystem::remove(SavePath());
    if (content) WriteFile(SavePath(), content);
    SaveLoadManager::GameData.reset();
    logs.clear();
    SaveLoadManager::LoadGameData();
    EXPECT_EQ(*SaveLoadManager::GameData, GameData{});
    EXPECT_TRUE(Logged("<color=blue>Game data loaded</color>"));
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveLoadTest, BrokenFileIsKeptAsideAndPlayStartsFresh) {
  const std::string cases[] = {
      "{\"castleLevel\":2",                  // truncated
      "[1,2,3]",                             // not an object
      "{\"castleLevel\":\"two\"}",           // wrong type
      "{\"bossesNumbers\":[0,1,2]}",         // wrong length
      "{\"unlockingZonesProgresses\":[4]}",  // unpaired list
  };
  for (const auto& text : cases) {
    for (auto& e : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(e.path());
    WriteFile(SavePath(), text);
    errors.clear();
    SaveLoadManager::LoadGameData();
    EXPECT_EQ(*SaveLoadManager::GameData, GameData{}) << text;
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << text;
    int kept = 0;
    for (auto& e : std::filesystem::directory_iterator(dataDir))
      if (e.path().filename().string().rfind("GameData.json.", 0) == 0) {
        ++kept;
        EXPECT_EQ(ReadFile(e.path().string()), text);
      }
    EXPECT_EQ(kept, 1) << text;
  }
}

TEST_F(SaveLoadTest, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
  WriteFile(SavePath(), "{\"castleLevel\":3,\"futureField\":{\"a\":1}}");
  SaveLoadManager::LoadGameData();
  GameData want;
  want.castleLevel = 3;
  EXPECT_EQ(*SaveLoadManager::GameData, want);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveLoadTest, SavingTwiceLeavesTheSecondStateAndNoTemporaryFiles) {
  SaveLoadManager::SaveGameData();
  SaveLoadManager::GameData->castleLevel = 3;
  SaveLoadManager::SaveGameData();
  SaveLoadManager::GameData.reset();
  SaveLoadManager::LoadGameData();
  EXPECT_EQ(SaveLoadManager::GameData->castleLevel, 3);
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dataDir)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(SaveLoadTest, DeleteFileOnAMissingFileDoesNothing) {
  EXPECT_NO_THROW(Kestrel::DataSaveLoadSystem::DeleteFile("Nope"));
  SaveLoadManager::SaveGameData();
  Kestrel::DataSaveLoadSystem::DeleteFile(GameData::FileName);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_EQ(Kestrel::DataSaveLoadSystem::getPath("X"), dataDir.string() + "/X.json");
}

TEST_F(SaveLoadTest, FailedWriteKeepsTheOldFile) {
  SaveLoadManager::SaveGameData();
  std::string before = ReadFile(SavePath());
  SaveLoadManager::GameData->castleLevel = 9;
  std::filesystem::permissions(dataDir,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  bool threw = false;
  try {
    SaveLoadManager::SaveGameData();
  } catch (const std::exception&) {
    threw = true;
  }
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all);
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  EXPECT_TRUE(threw);
  EXPECT_EQ(ReadFile(SavePath()), before);
}

}  // namespace
