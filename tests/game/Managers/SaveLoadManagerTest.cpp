#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "Kestrel/DataSaveLoadSystem.h"
#include "Scripts/Configs/CastleConfig.h"
#include "engine/content/AssetDatabase.h"
#include "support/GameFixture.h"

namespace {

std::string ReadFile(const std::string& p) {
  // A file that cannot be opened gives an empty string, not an error. Stream buffer iterators keep
  // the whitespace, which the exact comparisons need.
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
void WriteFile(const std::string& p, const std::string& t) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // caller loads it.
  std::ofstream(p) << t;
}

using SaveLoadTest = GameFixture;

TEST_F(SaveLoadTest, FreshRecordIsWrittenCompactInFieldOrder) {
  SaveLoadManager::SaveGameData();
  // The whole text is compared, so adding, renaming or moving a field, or changing a default,
  // changes this string too.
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
    // Each position needs a matching entry in its partner list, as loading refuses lists of
    // unequal length.
    d.unlockingZonesProgresses.push_back(-10);
    d.resourcesPointsPositions.push_back({-f, f, 2.0f});
    d.resourcesPointHitsTaken.push_back(3);
  }
  // This must be a copy. The name d refers to the live record, which SetRecord(nullptr) below
  // takes away.
  GameData before = d;
  SaveLoadManager::SaveGameData();
  SaveLoadManager::SetRecord(nullptr);
  SaveLoadManager::LoadGameData();
  const GameData& after = SaveLoadManager::Record();
  ASSERT_EQ(after.unlockingZonesPositions.size(), before.unlockingZonesPositions.size());
  for (size_t i = 0; i < before.unlockingZonesPositions.size(); ++i) {
    // Bytes are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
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
  // Null stands for no file at all. The cast gives the list one element type, which a bare nullptr
  // beside string literals would not allow.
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
      "{\"bossesNumbers\":[0,1,2]}",         // wrong length
      "{\"unlockingZonesProgresses\":[4]}",  // unpaired list
      // Too deep for the reader (a crash on every start once, before it could be moved aside).
      "{\"resourcesCount\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
      // Beyond the range of any number.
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
  // Each row makes an object at the save path and later confirms that it is still there. The FIFO
  // also demands that the type is checked before opening, since a plain blocking open for reading
  // would wait for a writer and hang the test.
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
    // The folder row is not empty, so a plain remove would fail on it. For the link, remove_all
    // deletes the link and not the device behind it.
    fs::remove_all(SavePath());
    c.make(SavePath());
    errors.clear();
    // A value other than the default shows that the load really replaced the old record and did
    // not just leave it.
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

// A record whose keys are not the sixteen it should have: play goes on with what the file holds,
// and the file is kept whole beside the save, with a warning naming the keys, before the first
// save replaces it.
TEST_F(SaveLoadTest, ARecordWithWrongKeysIsKeptAsideAndPlayGoesOnWithTheRest) {
  // The game's own save of a record at level 9 with castle level 3, as the key table edits it.
  GameData full;
  full.levelNumber = 9;
  full.castleLevel = 3;
  SaveLoadManager::Record() = full;
  SaveLoadManager::SaveGameData();
  const std::string saved = ReadFile(SavePath());
  auto edit = [&](const std::string& from, const std::string& to) {
    std::string t = saved;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  struct Case {
    const char* what;
    std::string text;
    std::string named;  // in the warning
    int levelNumber;    // what play goes on with
  } cases[] = {
      {"a byte flipped in a key", edit("\"levelNumber\"", "\"levelNumbes\""),
       "unknown keys \"levelNumbes\"; missing keys \"levelNumber\"", 1},
      {"a key of a later version", edit("{", "{\"futureField\":{\"a\":1},"), "unknown keys \"futureField\"",
       9},
      {"a key left out", edit("\"castleLevel\":3,", ""), "missing keys \"castleLevel\"", 9},
      {"a string for a number", edit("\"castleLevel\":3", "\"castleLevel\":\"two\""),
       "keys of the wrong type \"castleLevel\"", 9},
      // Numbers that an integer field cannot hold are never wrapped.
      {"too large for an integer", edit("\"levelNumber\":9", "\"levelNumber\":1e10"),
       "keys of the wrong type \"levelNumber\"", 1},
      {"above 2^32", edit("\"levelNumber\":9", "\"levelNumber\":4294967296.0"),
       "keys of the wrong type \"levelNumber\"", 1},
      {"not whole", edit("\"levelNumber\":9", "\"levelNumber\":2.5"),
       "keys of the wrong type \"levelNumber\"", 1},
      {"a bad list element", edit("\"toolsUpgradesCount\":[0,0,0]", "\"toolsUpgradesCount\":[0,true,0]"),
       "keys of the wrong type \"toolsUpgradesCount\"", 9},
      // Read, but not whole: one flipped byte turns a position's "x" into a second "y".
      {"a sub-key flipped",
       edit("\"unlockingZonesPositions\":[],\"unlockingZonesProgresses\":[]",
            "\"unlockingZonesPositions\":[{\"y\":1.5,\"y\":0.0,\"z\":2.0}],"
            "\"unlockingZonesProgresses\":[4]"),
       "keys read in part \"unlockingZonesPositions\"", 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& e : std::filesystem::directory_iterator(dataDir)) std::filesystem::remove(e.path());
    WriteFile(SavePath(), c.text);
    logs.clear();
    SaveLoadManager::SetRecord(nullptr);
    SaveLoadManager::LoadGameData();
    EXPECT_TRUE(errors.empty());
    const GameData& d = SaveLoadManager::Record();
    EXPECT_EQ(d.levelNumber, c.levelNumber);
    EXPECT_EQ(d.castleLevel, c.text.find("\"castleLevel\":3") != std::string::npos ? 3 : 1);
    std::vector<std::string> kept;
    for (auto& e : std::filesystem::directory_iterator(dataDir))
      if (e.path().extension() == ".bak") kept.push_back(e.path().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), c.text);
    const std::string warning = "<color=orange>Game data GameData.json has " + c.named + "; kept as " +
                                kept[0] + "; playing on with the rest</color>";
    EXPECT_TRUE(Logged(warning)) << (logs.empty() ? "" : logs[0]);
    // The first save replaces the file; the damaged one never becomes the previous good save.
    SaveLoadManager::SaveGameData();
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".prev"));
    EXPECT_EQ(ReadFile(kept[0]), c.text);
  }
}

TEST_F(SaveLoadTest, AnUnreadableSaveGivesWayToThePreviousGoodOne) {
  SaveLoadManager::Record().levelNumber = 4;
  SaveLoadManager::SaveGameData();
  SaveLoadManager::Record().levelNumber = 5;
  SaveLoadManager::SaveGameData();
  EXPECT_NE(ReadFile(SavePath() + ".prev").find("\"levelNumber\":4"), std::string::npos);
  const std::string cases[] = {"{\"levelNumber\":5", "{\"castleLevel\":0}", "\x01\x02"};
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    WriteFile(SavePath(), text);
    errors.clear();
    SaveLoadManager::SetRecord(nullptr);
    SaveLoadManager::LoadGameData();
    EXPECT_EQ(SaveLoadManager::Record().levelNumber, 4);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("playing on from the previous save, " + SavePath() + ".prev"), std::string::npos)
        << errors[0];
  }
  // A damaged previous save is no fallback: a fresh record, and both files are kept.
  WriteFile(SavePath() + ".prev", "{\"levelNumber\":");
  WriteFile(SavePath(), "{");
  errors.clear();
  SaveLoadManager::LoadGameData();
  EXPECT_EQ(SaveLoadManager::Record(), GameData{});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("starting from a fresh record"), std::string::npos) << errors[0];
  EXPECT_EQ(ReadFile(SavePath() + ".prev"), "{\"levelNumber\":");
}

TEST_F(SaveLoadTest, BackupNamesNeverCollide) {
  // Far more rejected saves in one second than any fixed count of names would hold.
  std::set<std::string> names;
  for (int i = 0; i < 1200; ++i) {
    WriteFile(SavePath(), "{" + std::to_string(i));
    SaveLoadManager::LoadGameData();
  }
  std::set<std::string> texts;
  for (auto& e : std::filesystem::directory_iterator(dataDir))
    if (e.path().extension() == ".bak") texts.insert(ReadFile(e.path().string()));
  EXPECT_EQ(texts.size(), 1200u);
}

TEST_F(SaveLoadTest, SavingTwiceLeavesTheSecondStateAndNoTemporaryFiles) {
  SaveLoadManager::SaveGameData();
  SaveLoadManager::Record().castleLevel = 3;
  SaveLoadManager::SaveGameData();
  SaveLoadManager::SetRecord(nullptr);
  SaveLoadManager::LoadGameData();
  EXPECT_EQ(SaveLoadManager::Record().castleLevel, 3);
  std::set<std::string> files;
  for (auto& e : std::filesystem::directory_iterator(dataDir)) files.insert(e.path().filename().string());
  EXPECT_EQ(files, (std::set<std::string>{"GameData.json", "GameData.json.prev"}));
}

TEST_F(SaveLoadTest, DeleteFileOnAMissingFileDoesNothing) {
  EXPECT_NO_THROW(Kestrel::DataSaveLoadSystem::DeleteFile("Nope"));
  SaveLoadManager::SaveGameData();
  // Names are given without folder or extension; getPath adds both, so "X" becomes X.json in the
  // data folder.
  Kestrel::DataSaveLoadSystem::DeleteFile(GameData::FileName);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_EQ(Kestrel::DataSaveLoadSystem::getPath("X"), dataDir.string() + "/X.json");
}

// A save that cannot be written never reaches play: one error, one notice for the player, the
// old file kept, and the save tried again at the next one, which then succeeds.
TEST_F(SaveLoadTest, AFailedSaveIsLoggedOnceToldToThePlayerAndTriedAgain) {
  std::vector<std::string> notices;
  SaveLoadManager::SetNoticeListener([&](const std::string& line) { notices.push_back(line); });
  SaveLoadManager::SaveGameData();
  const std::string before = ReadFile(SavePath());
  SaveLoadManager::Record().castleLevel = 9;
  // Not a folder any more (permissions alone would not stop root).
  const std::string folder = dataDir.string(), moved = folder + ".away";
  std::filesystem::rename(folder, moved);
  WriteFile(folder, "");
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(SaveLoadManager::SaveGameData());
  EXPECT_TRUE(SaveLoadManager::SaveFailing());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Game data could not be saved (cannot create"), std::string::npos) << errors[0];
  EXPECT_EQ(notices, std::vector<std::string>{"Progress could not be saved"});
  EXPECT_EQ(SaveLoadManager::CurrentNotice(), "Progress could not be saved");
  // The frame loop's turn does not retry a failed save; the next save does.
  std::filesystem::remove(folder);
  std::filesystem::rename(moved, folder);
  SaveLoadManager::WriteDueSave();
  EXPECT_EQ(ReadFile(SavePath()), before);
  SaveLoadManager::SaveGameData();
  EXPECT_FALSE(SaveLoadManager::SaveFailing());
  EXPECT_NE(ReadFile(SavePath()).find("\"castleLevel\":9"), std::string::npos);
  EXPECT_TRUE(Logged("<color=green>Game data saved again</color>"));
  EXPECT_EQ(notices, (std::vector<std::string>{"Progress could not be saved", ""}));
  EXPECT_EQ(errors.size(), 1u);
  SaveLoadManager::SetNoticeListener(nullptr);
}

// With coalescing (the runner's way) a burst of saves in one frame is one write, and the rest
// wait for the frame loop's turn after the frame.
TEST_F(SaveLoadTest, SavesInOneFrameShareOneWrite) {
  SaveLoadManager::SetCoalescing(true);
  auto writes = [&] {
    int n = 0;
    for (auto& l : logs) n += l == "<color=green>Game data saved</color>";
    return n;
  };
  for (int i = 0; i < 1000; ++i) {
    SaveLoadManager::Record().levelNumber = i + 1;
    SaveLoadManager::SaveGameData();
  }
  EXPECT_EQ(writes(), 1);
  SaveLoadManager::WriteDueSave();
  EXPECT_EQ(writes(), 1) << "still the same frame";
  engine.Frame();
  SaveLoadManager::WriteDueSave();
  EXPECT_EQ(writes(), 2);
  EXPECT_NE(ReadFile(SavePath()).find("\"levelNumber\":1000,"), std::string::npos);
  SaveLoadManager::WriteDueSave();
  EXPECT_EQ(writes(), 2) << "nothing left to write";
  // At quit the waiting save is written at once.
  SaveLoadManager::SaveGameData();
  SaveLoadManager::Record().levelNumber = 7;
  SaveLoadManager::SaveGameData();
  SaveLoadManager::WriteDueSave(true);
  EXPECT_EQ(writes(), 3);
  EXPECT_NE(ReadFile(SavePath()).find("\"levelNumber\":7,"), std::string::npos);
}

}  // namespace

namespace {

// The record and the singletons belong to the run: the one accessor reports a missing record
// clearly, and a fresh run has neither record nor instance left from the one before.
TEST(SaveLoadRunTest, TheRecordAndTheSingletonsBelongToTheRun) {
  {
    // The inner block is the first run. The engine is declared after the run state and so is
    // destroyed before it, and both are gone when the second run begins.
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
  // The call is caught by hand because the exact message matters, and reaching the line after it
  // counts as a failure.
  try {
    SaveLoadManager::Record();
    ADD_FAILURE() << "a missing record was handed out";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "no progress record is loaded");
  }
}

}  // namespace
