// The shipped lobby played headless from a fresh data folder: a scripted walk to the nearest
// tree, then standing still beside it until the harvest has had time to land.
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

class LobbyWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-lobby-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// One run from an empty data folder; the state dump's text.
  std::string Walk() {
    fs::remove_all(dir / "d");
    auto r = RunGame("--headless --data-dir " + (dir / "d").string() +
                     " --scene Lobby --seed 11 --seconds 8 --input " HK_TEST_DATA_DIR
                     "/lobby/walk.json --state-out " +
                     (dir / "s.json").string());
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("scene \"Lobby\", 0 errors logged"), std::string::npos) << r.out;
    return Slurp(dir / "s.json");
  }

  fs::path dir;
};

TEST_F(LobbyWalkTest, StandingBesideATreeBreaksItAndCarriesTheWood) {
  const std::string first = Walk();
  ASSERT_FALSE(first.empty());
  const Json state = Json::parse(first);

  const Json& character = DumpedObject(state, "Character");
  EXPECT_FALSE(DumpedFields(character, "Character")["isMoving"].get<bool>());
  const Json& tree = DumpedObject(state, "Trees/Tree 1");
  const Json& point = DumpedFields(tree, "ResourcePoint");
  const int broken = point["hitsTaken"].get<int>();
  EXPECT_GT(broken, 0);
  // Parts go top first; the first one broken is hidden whatever else happened since.
  EXPECT_FALSE(DumpedObject(state, "Trees/Tree 1/View/Crown Top")["active"].get<bool>());
  EXPECT_GT(
      DumpedFields(DumpedObject(state, "Character/Resources/Wood"), "CharacterResource")["count"].get<int>(),
      0);
  // Only what the character stood beside was struck.
  EXPECT_EQ(DumpedFields(DumpedObject(state, "Stones/Stone 1"), "ResourcePoint")["hitsTaken"].get<int>(), 0);
  EXPECT_EQ(DumpedFields(DumpedObject(state, "Trees/Tree 3"), "ResourcePoint")["hitsTaken"].get<int>(), 0);
  // The lobby keeps broken parts in the record, keyed by the tree's position.
  const Json saved = Json::parse(Slurp(dir / "d" / "GameData.json"));
  const Json& here = tree["position"];
  bool found = false;
  for (size_t i = 0; i < saved["resourcesPointsPositions"].size(); ++i) {
    const Json& at = saved["resourcesPointsPositions"][i];
    if (at["x"] == here[0] && at["y"] == here[1] && at["z"] == here[2]) {
      found = true;
      EXPECT_EQ(saved["resourcesPointHitsTaken"][i].get<int>(), broken);
    }
  }
  EXPECT_TRUE(found) << saved.dump();

  EXPECT_EQ(Walk(), first) << "the same seed must give the same run";
}

}  // namespace
