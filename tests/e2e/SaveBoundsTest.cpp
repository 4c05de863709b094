// The bot plays from a record with one number at the top of its range: whatever it buys, harvests
// or wins, the record the game writes is one the next start takes back whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Kestrel/DataSaveLoadSystem.h"
#include "Scripts/Managers/GameData.h"
#include "engine/io/Json.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

// The castle's last level, which the content sets (the record's bound is above it).
const char* const kLastCastleLevel = "@last";

struct BoundCase {
  const char* name;
  const char* fields;  // added to a record past the tutorials, every resource at its bound;
                       // "@last" stands for the castle's last level
  const char* run;     // what the bot plays
  const char* field;   // the number that must end at its bound
  int bound;           // 0: the castle's last level
};

void PrintTo(const BoundCase& c, std::ostream* os) {
  *os << c.name;
}

const char* const kLobby = "--scene Lobby --seconds 60";
const char* const kRaid = "--levels 1";

const BoundCase kBoundCases[] = {
    {"CastleUpgrades", R"("castleUpgradesCount":1000000000)", kLobby, "castleUpgradesCount",
     GameData::Bounds::castleUpgradesCount.hi},
    {"CastleLevel", R"("castleLevel":@last)", kLobby, "castleLevel", 0},
    {"ToolUpgrades", R"("castleLevel":@last,"toolsUpgradesCount":[1000,1000,1000])", kLobby,
     "toolsUpgradesCount", GameData::Bounds::toolsUpgradesCount.hi},
    {"BuildingLevels", R"("castleLevel":@last,"battleBuildingsLevels":[1000,1000,1000,1000,1000,1000])",
     kLobby, "battleBuildingsLevels", GameData::Bounds::battleBuildingsLevels.hi},
    {"Resources", R"("castleLevel":1)", kLobby, "resourcesCount", GameData::Bounds::resourcesCount.hi},
    {"LevelNumber", R"("levelNumber":10000000,"gameFinishedCount":10000000,"currentBossIndex":6)", kRaid,
     "levelNumber", GameData::Bounds::levelNumber.hi},
    {"TutorLevelNumber", R"("tutorLevelNumber":10000000)", "--scene \"Tutor 1\" --levels 1",
     "tutorLevelNumber", GameData::Bounds::tutorLevelNumber.hi},
};

class SaveBoundsTest : public ::testing::TestWithParam<BoundCase> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("hk-e2e-bounds-" + std::to_string(::getpid()) + "-" + std::string(GetParam().name));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(SaveBoundsTest, PlayFromTheBoundWritesARecordTheNextStartAccepts) {
  const BoundCase& c = GetParam();
  const int last =
      Json::parse(Slurp(fs::path(HK_CONTENT_DIR) / "configs" / "castle.json"))["maxLevel"].get<int>();
  std::string fields = c.fields;
  for (size_t at; (at = fields.find(kLastCastleLevel)) != std::string::npos;)
    fields.replace(at, std::string(kLastCastleLevel).size(), std::to_string(last));
  const int bound = c.bound ? c.bound : last;
  const std::string all = "1000000000,1000000000,1000000000,1000000000,1000000000,1000000000";
  std::ofstream(dir / "GameData.json")
      << R"({"isFirstTimeInLobby":false,"tutorLevelNumber":4,"resourcesCount":[)" << all << "]," << fields
      << "}";
  const RunResult r =
      RunGame("--headless --seed 1 --autoplay --data-dir " + dir.string() + " " + std::string(c.run));
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find(" 0 errors logged"), std::string::npos) << r.out;

  const std::string saved = Slurp(dir / "GameData.json");
  std::optional<GameData> record;
  ASSERT_NO_THROW(record = Kestrel::DataSaveLoadSystem::FromJson<GameData>(saved, "GameData.json")) << saved;
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Validate(GameData::Limits{last}), "") << saved;
  // The number stayed at the bound: play reached it (it would be past it otherwise) and it was
  // neither refused nor reset.
  const Json j = Json::parse(saved);
  const Json& v = j[c.field];
  if (v.is_array())
    EXPECT_EQ(v.front().get<int>(), bound) << saved;
  else
    EXPECT_EQ(v.get<int>(), bound) << saved;
}

INSTANTIATE_TEST_SUITE_P(EveryCount, SaveBoundsTest, ::testing::ValuesIn(kBoundCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
