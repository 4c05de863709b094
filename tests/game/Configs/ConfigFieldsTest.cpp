// A configuration file names only the fields it changes: every other field keeps the class's
// default. Each shipped file is taken apart field by field, and each field, loaded alone, must
// change that field and nothing else (a binding that reads one key into two fields, a base
// class whose fields are left unbound, or a load that resets what it was not given all fail).
// A class that refuses one of its own defaults is given that field in every file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "Scripts/GameTypes.h"
#include "engine/AllModules.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "engine/content/Registry.h"
#include "engine/core/Errors.h"
#include "support/CaseName.h"

namespace {

namespace fs = std::filesystem;

// Every configuration file of the content folder (configs/<name>.json).
const char* const kConfigFiles[] = {
    "boss_waves",
    "building_archer_tower",
    "building_flamethrower",
    "building_hammer",
    "building_ice_tower",
    "building_spikes",
    "building_units_tent",
    "castle",
    "character",
    "crystals_changer",
    "enemy_boss_1",
    "enemy_boss_2",
    "enemy_boss_3",
    "enemy_boss_4",
    "enemy_boss_5",
    "enemy_boss_6",
    "enemy_brute",
    "enemy_footman",
    "enemy_runner",
    "enemy_shield",
    "global_progression",
    "levels",
    "physics",
    "resource_crystal",
    "resource_diamond",
    "resource_stone",
    "resource_wheat",
    "resource_wood",
    "resources",
    "tool_axe",
    "tool_pickaxe",
    "tool_sickle",
    "tower_archer",
    "tower_ice",
    "trap_flamethrower",
    "trap_hammer",
    "trap_spikes",
    "units_tent",
    "waves",
    "waves_small",
};

// Fields a file of the class must give, because the class refuses its own default at load.
const std::map<std::string, std::vector<std::string>> kMustGive = {
    {"TrapConfig", {"activationsCount"}},  // one activation costs cost / activationsCount
};

class ConfigFieldsTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    engine::RegisterEngineTypes();
    // Building records name their templates, which hold the game's components.
    RegisterGameTypes();
    db.AddRoot(HK_CONTENT_DIR);
    // The resources table names the icons drawn into the build tree.
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    scratch = fs::temp_directory_path() / ("hk-config-fields-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "configs");
    db.AddRoot(scratch.string());
    // References to other assets are written by the path they were loaded under.
    engine::AssetDatabase::SetCurrent(&db);
  }
  void TearDown() override {
    engine::AssetDatabase::SetCurrent(nullptr);
    fs::remove_all(scratch);
  }

  // Loads the given text as a configuration file of its own.
  engine::Object& LoadText(const engine::Json& j) {
    const std::string name = "partial_" + std::to_string(written++);
    std::ofstream(scratch / "configs" / (name + ".json")) << j.dump();
    return db.Load("configs/" + name);
  }
  // Every field of the asset as the state dump writes it.
  static engine::Json Fields(const engine::TypeInfo& info, engine::Object& asset) {
    engine::WriteContext w;
    return engine::WriteFields(info, info.fromObject(&asset), w);
  }

  engine::AssetDatabase db;
  fs::path scratch;
  int written = 0;
};

TEST_P(ConfigFieldsTest, EachAuthoredFieldAloneChangesThatFieldOnly) {
  const std::string path = std::string("configs/") + GetParam();
  engine::Object& shipped = db.Load(path);
  const engine::TypeInfo* info = engine::Registry::Get().FindByRtti(typeid(shipped));
  ASSERT_NE(info, nullptr);
  ASSERT_NE(info->create, nullptr);
  const engine::Json full = Fields(*info, shipped);
  const engine::Json authored = db.ReadJson(path + ".json");

  // The smallest file of the class: its type, and what the class refuses to take by default.
  engine::Json least = {{"type", info->name}};
  engine::Json expected = Fields(*info, *info->create());
  const auto must = kMustGive.find(info->name);
  if (must != kMustGive.end()) {
    EXPECT_THROW(LoadText(least), engine::ContentError) << "the class default is refused";
    for (const std::string& key : must->second) {
      ASSERT_TRUE(authored.contains(key)) << key;
      least[key] = authored[key];
      expected[key] = full[key];
    }
  }
  EXPECT_EQ(Fields(*info, LoadText(least)), expected) << least.dump();

  for (auto it = authored.begin(); it != authored.end(); ++it) {
    if (least.contains(it.key())) continue;
    SCOPED_TRACE(it.key());
    ASSERT_TRUE(expected.contains(it.key()));
    engine::Json one = least;
    one[it.key()] = it.value();
    engine::Json want = expected;
    want[it.key()] = full[it.key()];
    EXPECT_EQ(Fields(*info, LoadText(one)), want);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShippedConfig, ConfigFieldsTest, ::testing::ValuesIn(kConfigFiles),
                         [](const auto& p) { return CaseName(p.param); });

TEST(ConfigFieldsCasesTest, EveryShippedConfigFileIsACase) {
  std::vector<std::string> files;
  for (auto& e : fs::directory_iterator(fs::path(HK_CONTENT_DIR) / "configs"))
    if (e.path().extension() == ".json") files.push_back(e.path().stem().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, std::vector<std::string>(std::begin(kConfigFiles), std::end(kConfigFiles)));
}

}  // namespace
