/*
 * Checks the JSON configs the game ships by loading them through the real asset database. SetUp
 * registers the engine and game types and adds both content roots; Load then fetches a config and
 * insists on its C++ type. The tests compare the shipped list with the content folder in both
 * directions, check a few authored values, and make sure that the save slots of resources and
 * buildings do not collide. The last test writes faulty files to a temporary folder and expects
 * each one to be refused with an error that names the field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Configs/ConfigTypes.h"
#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/Configs/TowerArcherConfig.h"
#include "Scripts/Configs/TowerIceConfig.h"
#include "Scripts/Configs/TrapConfig.h"
#include "Scripts/Configs/UnitsTentConfig.h"
#include "Scripts/Configs/WavesConfig.h"
#include "Scripts/GameTypes.h"
#include "engine/AllModules.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Registry.h"
#include "engine/core/Errors.h"

namespace {

// The path is relative to a content root and has no .json ending; the type is the name under which
// the class is registered.
struct ShippedConfig {
  const char* path;
  const char* type;
};

// A new config needs a row here, or the folder scan in EveryShippedConfigLoadsAsItsType fails on
// it.
const ShippedConfig kShipped[] = {
    {"configs/castle", "CastleConfig"},
    {"configs/crystals_changer", "CrystalsToDiamondsChangerConfig"},
    {"configs/global_progression", "GlobalProgressionConfig"},
    {"configs/levels", "LevelsConfig"},
    {"configs/resources", "ResourcesData"},
    {"configs/character", "CharacterConfig"},
    {"configs/tool_axe", "CharacterToolConfig"},
    {"configs/tool_pickaxe", "CharacterToolConfig"},
    {"configs/tool_sickle", "CharacterToolConfig"},
    {"configs/resource_wood", "ResourceConfig"},
    {"configs/resource_stone", "ResourceConfig"},
    {"configs/resource_wheat", "ResourceConfig"},
    {"configs/resource_crystal", "ResourceConfig"},
    {"configs/resource_diamond", "ResourceConfig"},
    {"configs/waves", "WavesConfig"},
    {"configs/waves_small", "WavesConfig"},
    {"configs/enemy_runner", "EnemyConfig"},
    {"configs/enemy_footman", "EnemyConfig"},
    {"configs/enemy_shield", "EnemyConfig"},
    {"configs/enemy_brute", "EnemyConfig"},
    {"configs/enemy_boss_1", "EnemyConfig"},
    {"configs/enemy_boss_2", "EnemyConfig"},
    {"configs/enemy_boss_3", "EnemyConfig"},
    {"configs/enemy_boss_4", "EnemyConfig"},
    {"configs/enemy_boss_5", "EnemyConfig"},
    {"configs/enemy_boss_6", "EnemyConfig"},
    {"configs/boss_waves", "BossWavesConfig"},
    {"configs/tower_archer", "TowerArcherConfig"},
    {"configs/tower_ice", "TowerIceConfig"},
    {"configs/trap_spikes", "TrapConfig"},
    {"configs/trap_hammer", "TrapConfig"},
    {"configs/trap_flamethrower", "TrapConfig"},
    {"configs/units_tent", "UnitsTentConfig"},
    {"configs/building_archer_tower", "BattleBuildingConfig"},
    {"configs/building_ice_tower", "BattleBuildingConfig"},
    {"configs/building_spikes", "BattleBuildingConfig"},
    {"configs/building_hammer", "BattleBuildingConfig"},
    {"configs/building_flamethrower", "BattleBuildingConfig"},
    {"configs/building_units_tent", "BattleBuildingConfig"},
    {"configs/physics", "PhysicsConfig"},
};

class ConfigAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Types come first, since a file names its type as text and can be loaded only once that name
    // is known. This runs before each test, so registration is repeated within one process.
    engine::RegisterEngineTypes();
    // Building records name their templates, which hold the game's components.
    RegisterGameTypes();
    db.AddRoot(HK_CONTENT_DIR);
    // The resources table names the icons drawn into the build tree.
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
  }
  template <class T>
  T& Load(const std::string& path) {
    // The pointer form of dynamic_cast yields null on a mismatch. The throw then fails the test
    // with the path in the message, so callers can use the reference without checking.
    auto* t = dynamic_cast<T*>(&db.Load(path));
    if (!t) throw std::runtime_error(path + " has the wrong type");
    return *t;
  }
  engine::AssetDatabase db;
};

TEST_F(ConfigAssetsTest, EveryShippedConfigLoadsAsItsType) {
  std::set<std::string> listed;
  for (const auto& c : kShipped) {
    SCOPED_TRACE(c.path);
    // Recorded before loading, so a config that fails to load is not reported a second time as
    // unlisted.
    listed.insert(c.path);
    try {
      EXPECT_EQ(engine::Registry::Get().TypeNameOf(db.Load(c.path)), c.type);
    } catch (const std::exception& e) {
      // The exception is caught per row and the failure is non-fatal, so one broken config does
      // not hide the others.
      ADD_FAILURE() << e.what();
    }
  }
  // A config added to the content without a row here would go unchecked.
  for (const auto& path : db.ListAssets("configs", ".json")) EXPECT_TRUE(listed.count(path)) << path;
}

// Covers both halves of loading: fields given in the file take its values, and a field left out
// keeps the default of its class.
TEST_F(ConfigAssetsTest, AuthoredValuesOverrideOnlyTheFieldsGiven) {
  auto& archer = Load<TowerArcherConfig>("configs/tower_archer");
  EXPECT_EQ(archer.cost, 10);
  EXPECT_EQ(archer.enduranceStepPerShot, 1);
  EXPECT_EQ(archer.damage, 12);
  EXPECT_FLOAT_EQ(archer.arrowsAoeSpeed, 10.0f) << "not authored: the class default";
  auto& waves = Load<WavesConfig>("configs/waves");
  EXPECT_EQ(waves.wavesCount, (IntPair{8, 9}));
  EXPECT_EQ(Load<BattleBuildingConfig>("configs/building_spikes").evolutionLevels,
            (std::vector<int>{10, 20}));
  EXPECT_EQ(Load<TrapConfig>("configs/trap_spikes").trapType, TrapType::Damage);
}

TEST_F(ConfigAssetsTest, EveryResourceHasItsOwnSaveSlot) {
  auto& table = Load<ResourcesData>("configs/resources");
  std::set<int> slots;
  // Walks the six resource types by number, 0 to 5; a new type means raising this limit and the
  // two sixes below.
  for (int t = 0; t <= 5; ++t) {
    auto entry = table.GetResourceDataByType(static_cast<ResourceType>(t));
    // Fatal on purpose, because the next lines read the entry and an empty optional has nothing to
    // read.
    ASSERT_TRUE(entry.has_value()) << "resource type " << t;
    EXPECT_GE(entry->resourceNumberInGameData, 0);
    EXPECT_LT(entry->resourceNumberInGameData, 6);
    slots.insert(entry->resourceNumberInGameData);
  }
  // The set drops duplicates. Six distinct values within 0 to 5 mean that each slot is used
  // exactly once; two types on one slot would leave a size of 5.
  EXPECT_EQ(slots.size(), 6u);
}

// A building's number is written in two files, its battle config and its building record. Both
// must agree, as they point at the same saved level.
TEST_F(ConfigAssetsTest, BuildingRecordsShareTheirSaveSlot) {
  struct Pair {
    const char* building;
    int index;
  };
  // The index comes from the battle config, and the loop compares the building record against it.
  const Pair pairs[] = {
      {"configs/building_archer_tower", Load<TowerArcherConfig>("configs/tower_archer").numberInGameData},
      {"configs/building_ice_tower", Load<TowerIceConfig>("configs/tower_ice").numberInGameData},
      {"configs/building_spikes", Load<TrapConfig>("configs/trap_spikes").numberInGameData},
      {"configs/building_hammer", Load<TrapConfig>("configs/trap_hammer").numberInGameData},
      {"configs/building_flamethrower", Load<TrapConfig>("configs/trap_flamethrower").numberInGameData},
      {"configs/building_units_tent", Load<UnitsTentConfig>("configs/units_tent").numberInGameData},
  };
  std::set<int> slots;
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.building);
    EXPECT_EQ(Load<BattleBuildingConfig>(p.building).numberInGameData, p.index);
    slots.insert(p.index);
  }
  // The pairwise check alone would pass if two buildings used the same number in both of their
  // files. Comparing the whole set rules that out, and gaps as well.
  EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(ConfigAssetsTest, BadAuthoredValuesAreRejectedWithTheFieldNamed) {
  struct Case {
    const char* json;
    // A piece of text the error message has to contain, not the whole message.
    const char* expected;
  };
  // The faults are, in order: an unknown enum name, a wrong key inside a pair, a misspelt field, a
  // number written as a string, and a zero count. The last row expects bad4.json, a name made from
  // its position, so a row added above it changes that name.
  const Case cases[] = {
      {R"({"type":"TrapConfig","trapType":"Sometimes"})", "trapType"},
      {R"({"type":"WavesConfig","wavesCount":{"x":2,"z":5}})", "wavesCount"},
      {R"({"type":"TowerIceConfig","costs":3})", "costs"},
      {R"({"type":"ResourcesData","resourcesData":[{"resourceType":"Gold","resourceNumberInGameData":"3"}]})",
       "resourceNumberInGameData"},
      // One activation costs cost / activationsCount: a trap without activations is refused
      // at load, naming the file and the field, rather than dividing by zero mid-raid.
      {R"({"type":"TrapConfig","cost":10,"activationsCount":0})", "bad4.json: activationsCount"},
  };
  const std::string dir = ::testing::TempDir() + "/hk_config_assets";
  std::filesystem::create_directories(dir + "/configs");
  // A database of its own with only the temporary root, so the faulty files stay apart from the
  // shipped content.
  engine::AssetDatabase bad;
  bad.AddRoot(dir);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].json);
    const std::string name = "bad" + std::to_string(i);
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before Load reads it.
    std::ofstream(dir + "/configs/" + name + ".json") << cases[i].json;
    try {
      bad.Load("configs/" + name);
      // Reached only when Load accepts the faulty file; the failure is non-fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
      // Only a ContentError counts as a proper refusal. An exception of another type leaves the
      // loop and fails the test.
      EXPECT_NE(std::string(e.what()).find(cases[i].expected), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
