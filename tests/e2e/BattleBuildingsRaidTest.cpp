// "Level 1" played headless through the runner from save records written here, with nothing
// but the joystick and taps: at castle level 1 the player breaks a rock, buys the spikes that
// the seeded placement puts beside the start, refills them from a second rock and wins; at
// castle level 3 the player buys an archer tower with wood and a units tent with wheat, the
// tower shoots until it is spent and back on sale, the units fight on the road, and the raid
// is won with every enemy gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Json.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

class BattleBuildingsRaidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("hk-e2e-buildings-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "d");
  }
  void TearDown() override { fs::remove_all(dir); }

  /// A record past the tutorial, about to play "Level 1" with the castle at `castleLevel`.
  void WriteSave(int castleLevel) {
    std::ofstream(dir / "d" / "GameData.json")
        << R"({"tutorLevelNumber":2,"levelNumber":1,"castleLevel":)" << castleLevel << "}";
  }

  /// Plays "Level 1" headless with one of the scripts in the test data; the seed fixes which
  /// building lands on which zone. The state dump lands in s.json.
  RunResult Play(const std::string& script, double seconds) {
    return RunGame("--headless --seed 7 --data-dir " + (dir / "d").string() +
                   " --scene \"Level 1\" --seconds " + std::to_string(seconds) + " --input " +
                   HK_TEST_DATA_DIR "/buildings/" + script + " --state-out " + (dir / "s.json").string());
  }

  /// Every dumped component of that type, with its object.
  struct Found {
    const Json* object;
    const Json* fields;
  };
  static std::vector<Found> All(const Json& state, const std::string& type) {
    std::vector<Found> out;
    for (const Json& o : state["objects"])
      for (const Json& c : o["components"])
        if (c["type"] == type) out.push_back({&o, &c["fields"]});
    return out;
  }
  /// How far a dumped position lies from the road, measured on the ground against the level's
  /// path curve (cubic Bezier segments: anchor, control, control, anchor, ...) sampled finely.
  static float FromRoad(const Json& state, const Json& position) {
    std::vector<std::pair<float, float>> p;
    for (const Found& f : All(state, "PathCurve"))
      for (const Json& q : (*f.fields)["points"]) p.emplace_back(q["x"].get<float>(), q["z"].get<float>());
    float best = 1e9f;
    for (size_t i = 0; i + 3 < p.size(); i += 3)
      for (int k = 0; k <= 200; ++k) {
        const float t = static_cast<float>(k) / 200.0f, u = 1.0f - t;
        const float w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
        float x = 0, z = 0;
        for (int j = 0; j < 4; ++j) {
          x += w[j] * p[i + static_cast<size_t>(j)].first;
          z += w[j] * p[i + static_cast<size_t>(j)].second;
        }
        best = std::min(best, std::hypot(position[0].get<float>() - x, position[2].get<float>() - z));
      }
    return best;
  }
  static Json Config(const std::string& name) {
    return Json::parse(Slurp(fs::path(HK_CONTENT_DIR) / "configs" / (name + ".json")));
  }

  fs::path dir;
};

TEST_F(BattleBuildingsRaidTest, AtCastleLevelOneSpikesBoughtAndRefilledWinLevelOne) {
  WriteSave(1);
  const Json spikes = Config("trap_spikes");

  // Stopped just after the refill: the trap holds more activations than a purchase gives,
  // which only stone paid into its refill pad can do, and the stone carried is spent.
  RunResult r = Play("level1_spikes.json", 21);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene \"Level 1\", 0 errors logged"), std::string::npos) << r.out;
  Json state = Json::parse(Slurp(dir / "s.json"));
  const auto traps = All(state, "Spikes");
  ASSERT_EQ(traps.size(), 1u) << "the seeded placement gives the level one spikes trap";
  EXPECT_TRUE((*traps[0].object)["active"].get<bool>()) << "bought";
  EXPECT_GT((*traps[0].fields)["_activationsCount"].get<int>(), spikes["activationsCount"].get<int>())
      << "refilled beyond a fresh purchase";
  for (const auto& other : {"Hammer", "Flamethrower", "TowerArcher", "TowerIce", "UnitsTent"})
    for (const Found& f : All(state, other)) EXPECT_FALSE((*f.object)["active"].get<bool>()) << other;
  for (const Found& f : All(state, "CharacterResource")) {
    if ((*f.object)["path"].get<std::string>().ends_with("/Stone")) {
      EXPECT_EQ((*f.fields)["count"].get<int>(), 0) << "every stone went into the trap";
    }
  }

  // The whole raid: won at castle level 1, then the collect tap takes the record to level 2.
  r = Play("level1_spikes.json", 70);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("level_finish: level_number = 2; result = win"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("scene \"Lobby\", 0 errors logged"), std::string::npos) << r.out;
  const Json saved = Json::parse(Slurp(dir / "d" / "GameData.json"));
  EXPECT_EQ(saved["levelNumber"].get<int>(), 2) << saved.dump();
}

TEST_F(BattleBuildingsRaidTest, AtCastleLevelThreeABoughtTowerAndTentFightAndWin) {
  WriteSave(3);
  RunResult r = Play("level1_tower_and_tent.json", 56);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("level_finish: level_number = 2; result = win"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("scene \"Level 1\", 0 errors logged"), std::string::npos) << r.out;
  const Json state = Json::parse(Slurp(dir / "s.json"));

  // All three categories were placed on the level's six zones.
  for (const auto& kind : {"TowerArcher", "TowerIce", "UnitsTent"})
    EXPECT_FALSE(All(state, kind).empty()) << kind;

  // The archer tower shot one endurance point a shot until none was left, and is back on sale
  // for its full price.
  const auto towers = All(state, "TowerArcher");
  ASSERT_EQ(towers.size(), 1u);
  EXPECT_FALSE((*towers[0].object)["active"].get<bool>()) << "spent";
  EXPECT_EQ((*towers[0].fields)["_endurance"].get<int>(), 0);
  bool backOnSale = false;
  for (const Found& z : All(state, "UnlockingZone"))
    if ((*z.object)["path"] == "ArcherTower/PurchaseZone")
      backOnSale = (*z.object)["active"].get<bool>() &&
                   (*z.fields)["resourcesToUnlock"].get<int>() == Config("tower_archer")["cost"].get<int>();
  EXPECT_TRUE(backOnSale);

  // One tent was bought; its three units stand on the road and took blows in their duels.
  int spawned = 0;
  for (const Found& t : All(state, "UnitsTent")) spawned += (*t.fields)["isUnitsSpawned"].get<bool>() ? 1 : 0;
  EXPECT_EQ(spawned, 1);
  const int fullHp = Config("units_tent")["unitsHp"].get<int>();
  const auto units = All(state, "Unit");
  ASSERT_FALSE(units.empty());
  int hurt = 0;
  // The road is 2.6 wide: its part of the tent sits on the road's middle, the posts within it.
  for (const Found& area : All(state, "UnitsFightController"))
    EXPECT_LT(FromRoad(state, (*area.object)["position"]), 0.2f);
  for (const Found& u : units) {
    EXPECT_TRUE((*u.fields)["isReadyToFight"].get<bool>()) << "at its post";
    EXPECT_LT(FromRoad(state, (*u.object)["position"]), 1.3f) << "on the road";
    if ((*u.fields)["_hp"].get<int>() < fullHp) ++hurt;
  }
  EXPECT_GE(hurt, 1) << "the units fought";

  // Every enemy of both waves is gone, and the castle stands.
  EXPECT_TRUE(All(state, "Enemy").empty());
  const auto raid = All(state, "RaidManager");
  ASSERT_EQ(raid.size(), 1u);
  for (const Json& left : (*raid[0].fields)["enemiesInWavesCount"]) EXPECT_EQ(left.get<int>(), 0);
  const auto castle = All(state, "CastleRaid");
  ASSERT_EQ(castle.size(), 1u);
  EXPECT_GT((*castle[0].fields)["hp"].get<int>(), 0);
}

}  // namespace
