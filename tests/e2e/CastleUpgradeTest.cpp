// The shipped lobby played headless from a fresh data folder: the character walks into the castle
// and the castle screen's upgrade button is tapped by name until the castle gains a level. The
// test content folder swaps the lobby's boulders for purses of gold pickups, so the gold arrives
// the way the game hands it over (pickups homing into the character) without touching the record.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/io/Json.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

// Seven purses of twelve coins stand in for every boulder.
constexpr int kGoldPerBoulder = 84;
// Five upgrades at 50 gold lead from castle level 1 to level 2 with the shipped castle settings.
constexpr int kGoldForLevelTwo = 250;

/// How many nodes of a scene tree are copies of the named template.
int CountCopies(const Json& nodes, const std::string& templateRef) {
  int count = 0;
  for (const Json& n : nodes) {
    if (n.contains("template") && n["template"] == templateRef) ++count;
    if (n.contains("children")) count += CountCopies(n["children"], templateRef);
  }
  return count;
}

class CastleUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-castle-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

TEST_F(CastleUpgradeTest, FiveTappedUpgradesRaiseTheCastleToLevelTwo) {
  auto r = RunGame("--headless --data-dir " + (dir / "d").string() + " --scene Lobby --seed 3 --seconds 10" +
                   " --content " HK_TEST_DATA_DIR "/castle_upgrade --input " HK_TEST_DATA_DIR
                   "/castle_upgrade/upgrade.json --state-out " +
                   (dir / "s.json").string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene \"Lobby\", 0 errors logged"), std::string::npos) << r.out;

  const Json saved = Json::parse(Slurp(dir / "d" / "GameData.json"));
  EXPECT_EQ(saved["castleLevel"].get<int>(), 2) << saved.dump();
  EXPECT_EQ(saved["castleUpgradesCount"].get<int>(), 0) << saved.dump();
  const Json scene = Json::parse(Slurp(fs::path(HK_CONTENT_DIR) / "scenes" / "Lobby.json"));
  const int granted = kGoldPerBoulder * CountCopies(scene["objects"], "@templates/deco_boulder");
  EXPECT_EQ(saved["resourcesCount"][3].get<int>(), granted - kGoldForLevelTwo) << "every upgrade paid once";

  // The lobby castle shows the model of its new level and the screen announces it.
  const Json state = Json::parse(Slurp(dir / "s.json"));
  EXPECT_FALSE(DumpedObject(state, "Castle/Castle Level 1")["active"].get<bool>());
  EXPECT_TRUE(DumpedObject(state, "Castle/Castle Level 2")["active"].get<bool>());
  EXPECT_FALSE(DumpedObject(state, "Castle/Castle Level 3")["active"].get<bool>());
  EXPECT_TRUE(DumpedObject(state, "GlobalUI/CastleUpgradeScreen")["active"].get<bool>());
}

}  // namespace
