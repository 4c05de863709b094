#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Kestrel/DataSaveLoadSystem.h"
#include "Scripts/Configs/CastleConfig.h"
#include "engine/content/AssetDatabase.h"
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
  auto& d = SaveLoadManager::Record();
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
  SaveLoadManager::SetRecord(nullptr);
  SaveLoadManager::LoadGameData();
  const GameData& after = SaveLoadManager::Record();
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
    SaveLoadManager::SetRecord(nullptr);
    logs.clear();
    SaveLoadManager::LoadGameData();
    EXPECT_EQ(SaveLoadManager::Record(), GameData{});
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
      // Too deep for the reader (a crash on every start once, before it could be moved aside).
      "{\"resourcesCount\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
      // Numbers that an integer field cannot hold are errors, never wrapped.
      "{\"levelNumber\":1e10}",
      "{\"levelNumber\":3e9}",
      "{\"levelNumber\":4294967296.0}",
      "{\"castleUpgradesCount\":18446744073709551615}",
      "{\"gameFinishedCount\":2.5}",
      "{\"castleLevel\":1e400}",
      "{\"resourcesPointsPositions\":[{\"x\":1e39,\"y\":0,\"z\":0}],\"resourcesPointHitsTaken\":[0]}",
      // Values play cannot reach.
      "{\"castleLevel\":2147483647}",
      "{\"castleLevel\":0}",
      "{\"resourcesCount\":[0,0,-5,0,0,0]}",
      "{\"toolsUpgradesCount\":[0,-1,0]}",
      "{\"battleBuildingsLevels\":[1,1,1,0,1,1]}",
      "{\"currentBossIndex\":7}",
      "{\"currentBossIndex\":-1}",
      "{\"tutorLevelNumber\":0}",
      "{\"unlockingZonesPositions\":[{\"x\":0,\"y\":0,\"z\":0}],\"unlockingZonesProgresses\":[-11]}",
      "{\"resourcesPointsPositions\":[{\"x\":0,\"y\":0,\"z\":0}],\"resourcesPointHitsTaken\":[-1]}",
      "{\"lastRandomResourcePointNumber\":-3}",
  };
  for (const auto& text : cases) {
    for (auto& e : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(e.path());
    WriteFile(SavePath(), text);
    errors.clear();
    SaveLoadManager::LoadGameData();
    EXPECT_EQ(SaveLoadManager::Record(), GameData{}) << text;
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_LT(errors[0].size(), 400u) << errors[0];
    EXPECT_NE(errors[0].find("GameData.json"), std::string::npos) << errors[0];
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

TEST_F(SaveLoadTest, ValuesThatPlayOrOlderVersionsWriteAreAccepted) {
  // The index after the sixth boss (the raid wraps it), an opened level zone, a resource zone
  // overpaid by an older version, an integral real, a chosen crystal group.
  WriteFile(SavePath(),
            "{\"castleLevel\":3.0,\"currentBossIndex\":6,\"resourcesCount\":[0,0,0,1000000000,0,0],"
            "\"unlockingZonesPositions\":[{\"x\":1,\"y\":0,\"z\":2},{\"x\":3,\"y\":0,\"z\":4}],"
            "\"unlockingZonesProgresses\":[-10,-2],\"lastRandomResourcePointNumber\":2}");
  SaveLoadManager::LoadGameData();
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  const GameData& d = SaveLoadManager::Record();
  EXPECT_EQ(d.castleLevel, 3);
  EXPECT_EQ(d.currentBossIndex, 6);
  EXPECT_EQ(d.unlockingZonesProgresses, (std::vector<int>{-10, -2}));
  EXPECT_EQ(d.lastRandomResourcePointNumber, 2);
}

// The castle's last level comes from its configuration: past it the castle would show a level
// it has no look, price or hit points for, so such a record is damage like any other.
TEST_F(SaveLoadTest, ACastleLevelPastTheConfiguredLastIsRefused) {
  engine::AssetDatabase db;
  db.AddRoot(HK_CONTENT_DIR);
  engine::AssetDatabase::SetCurrent(&db);
  const int last = dynamic_cast<CastleConfig&>(db.Load("configs/castle")).maxLevel;
  struct Case {
    int level;
    bool accepted;
  } cases[] = {{last, true}, {last + 1, false}, {GameData::kMaxLevel, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    for (auto& e : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(e.path());
    WriteFile(SavePath(), "{\"castleLevel\":" + std::to_string(c.level) + "}");
    errors.clear();
    SaveLoadManager::LoadGameData();
    EXPECT_EQ(SaveLoadManager::Record().castleLevel, c.accepted ? c.level : 1);
    EXPECT_EQ(errors.empty(), c.accepted);
    if (!c.accepted) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("castleLevel is " + std::to_string(c.level) + ", outside 1 to " +
                               std::to_string(last)),
                std::string::npos)
          << errors[0];
    }
  }
  engine::AssetDatabase::SetCurrent(nullptr);
}

TEST_F(SaveLoadTest, AFolderFifoOrDeviceInPlaceOfTheSaveIsReportedAndLeftThere) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "node's file system under the web build has no FIFOs or devices";
#endif
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path&)> still;
  } cases[] = {
      {"a folder", [](auto& p) { fs::create_directories(p / "inside"); },
       [](auto& p) { return fs::is_directory(p / "inside"); }},
      {"not a regular file", [](auto& p) { ::mkfifo(p.c_str(), 0600); },
       [](auto& p) { return fs::is_fifo(p); }},
      {"not a regular file", [](auto& p) { fs::create_symlink("/dev/null", p); },
       [](auto& p) { return fs::is_symlink(p) && fs::is_character_file(p); }},
  };
  for (auto& c : cases) {
    fs::remove_all(SavePath());
    c.make(SavePath());
    errors.clear();
    SaveLoadManager::Record().castleLevel = 5;
    SaveLoadManager::LoadGameData();
    EXPECT_EQ(SaveLoadManager::Record(), GameData{}) << c.what;
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(SavePath() + " is " + c.what + "); it is left in place"), std::string::npos)
        << errors[0];
    EXPECT_TRUE(c.still(SavePath())) << c.what;
    for (auto& e : fs::directory_iterator(dataDir))
      EXPECT_EQ(e.path().filename().string().find(".bak"), std::string::npos) << e.path();
  }
}

TEST_F(SaveLoadTest, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
  WriteFile(SavePath(), "{\"castleLevel\":3,\"futureField\":{\"a\":1}}");
  SaveLoadManager::LoadGameData();
  GameData want;
  want.castleLevel = 3;
  EXPECT_EQ(SaveLoadManager::Record(), want);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveLoadTest, SavingTwiceLeavesTheSecondStateAndNoTemporaryFiles) {
  SaveLoadManager::SaveGameData();
  SaveLoadManager::Record().castleLevel = 3;
  SaveLoadManager::SaveGameData();
  SaveLoadManager::SetRecord(nullptr);
  SaveLoadManager::LoadGameData();
  EXPECT_EQ(SaveLoadManager::Record().castleLevel, 3);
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
  SaveLoadManager::Record().castleLevel = 9;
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

namespace {

// The record and the singletons belong to the run: the one accessor reports a missing record
// clearly, and a fresh run has neither record nor instance left from the one before.
TEST(SaveLoadRunTest, TheRecordAndTheSingletonsBelongToTheRun) {
  {
    engine::RunState::Fresh first;
    engine::Engine engine;
    RegisterGameTypes();
    SaveLoadManager::SetRecord(std::make_unique<GameData>());
    SaveLoadManager::Record().castleLevel = 4;
    auto& manager = engine.activeScene().CreateObject("SaveLoadManager").AddComponent<SaveLoadManager>();
    EXPECT_EQ(SaveLoadManager::Instance(), &manager);
    EXPECT_EQ(SaveLoadManager::Record().castleLevel, 4);
  }
  engine::RunState::Fresh fresh;
  engine::Engine engine;
  EXPECT_EQ(SaveLoadManager::Instance(), nullptr);
  EXPECT_FALSE(SaveLoadManager::HasRecord());
  try {
    SaveLoadManager::Record();
    ADD_FAILURE() << "a missing record was handed out";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "no progress record is loaded");
  }
}

}  // namespace
