// The shipped enemy kinds, loaded from the content folder and walked down a raid's road: each
// template carries its own configuration, and that file's numbers (with the class's for the
// fields it leaves out, such as the level cap) are the ones the enemy walks and fights by.
#include <set>
#include <string>
#include <tuple>

#include "Scripts/Configs/EnemyConfig.h"
#include "Scripts/Raid/Boss.h"
#include "Scripts/Raid/BossAbility.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Registry.h"
#include "engine/content/Template.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"
#include "support/RaidScene.h"

namespace {

class ShippedEnemyTest : public GameFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    db.AddRoot(HK_CONTENT_DIR);
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    engine::AssetDatabase::SetCurrent(&db);
    // The wave timeline keeps counting down a wave far in the future.
    raid.wavesConfig->delayBetweenWaves = 1000.0f;
  }
  void TearDown() override {
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  const EnemyConfig& Config() {
    return dynamic_cast<EnemyConfig&>(db.Load(std::string("configs/enemy_") + GetParam()));
  }
  // The shipped enemy at the start of a fresh raid's road, at the given game level, walking.
  Enemy& Spawn(int levelNumber) {
    SaveLoadManager::Record().levelNumber = levelNumber;
    raid.Build(engine, {raid.WaveOf({2})});
    auto& t = dynamic_cast<engine::Template&>(db.Load(std::string("templates/enemy_") + GetParam()));
    Enemy& e = engine::InstantiateAs<Enemy>(t, raid.spawner->transform().position(), engine::Quat::identity);
    e.Move(true, 0);
    engine.Frame();
    return e;
  }

  engine::AssetDatabase db;
  RaidScene raid;
};

TEST_P(ShippedEnemyTest, WalksAndFightsByItsOwnConfig) {
  const EnemyConfig& config = Config();
  Enemy& first = Spawn(1);
  EXPECT_EQ(first.hp(), config.startHp);
  EXPECT_EQ(first.damage(), config.startDamage);
  const float z0 = first.transform().position().z;
  engine.RunFor(1.0);
  EXPECT_NEAR(first.transform().position().z - z0, config.movementSpeed, 0.05f * config.movementSpeed + 0.1f)
      << "a second down the straight road";

  // Every levelsForLevelUp game levels make one enemy level, up to maxLevel.
  Enemy& later = Spawn(2 * config.levelsForLevelUp);
  EXPECT_EQ(later.hp(), config.startHp + 2 * config.hpStepPerLevel);
  EXPECT_EQ(later.damage(), config.startDamage + 2 * config.damageStepPerLevel);
  Enemy& last = Spawn((config.maxLevel + 3) * config.levelsForLevelUp);
  EXPECT_EQ(last.hp(), config.startHp + config.maxLevel * config.hpStepPerLevel);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ShippedEnemyTest,
                         ::testing::Values("runner", "footman", "shield", "brute"),
                         [](const auto& p) { return CaseName(p.param); });

// The six bosses as shipped: each its own numbers and exactly one ability, none like another's.
class ShippedBossesTest : public GameFixture {};

TEST_F(ShippedBossesTest, SixBossesEachWithTheirOwnNumbersAndAnAbilityOfTheirOwn) {
  engine::AssetDatabase db;
  db.AddRoot(HK_CONTENT_DIR);
  db.AddRoot(HK_GENERATED_CONTENT_DIR);
  engine::AssetDatabase::SetCurrent(&db);
  std::set<std::string> abilities;
  std::set<std::tuple<int, float, int>> numbers;
  for (int n = 1; n <= 6; ++n) {
    const std::string name = "templates/boss_" + std::to_string(n);
    auto& t = dynamic_cast<engine::Template&>(db.Load(name));
    const Boss* boss = t.root().GetComponent<Boss>();
    ASSERT_TRUE(boss) << name;
    const EnemyConfig& c = *boss->_enemyConfig;
    EXPECT_EQ(&c, &db.Load("configs/enemy_boss_" + std::to_string(n))) << name << " has a file of its own";
    numbers.insert({c.startHp, c.movementSpeed, c.startDamage});
    auto list = t.root().GetComponents<BossAbility>();
    ASSERT_EQ(list.size(), 1u) << name;
    abilities.insert(engine::Registry::Get().TypeNameOf(*list.front()));
  }
  engine::AssetDatabase::SetCurrent(nullptr);
  EXPECT_EQ(abilities.size(), 6u) << "six different abilities";
  EXPECT_EQ(numbers.size(), 6u) << "no two bosses with the same hit points, speed and damage";
}

}  // namespace
