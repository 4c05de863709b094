// The difficulty of levels 1 to 60 as shipped, figured from the content: the enemies' total hit
// points in a raid and the damage they would deal the castle if none were stopped. The first ten
// levels count their authored waves; later passes the expected size of the generated waves
// (so many waves, each of one to three groups that round the drawn total up to a whole share,
// each group of one of the scene's kinds); every fifth level adds the average boss wave, which in
// a generated level takes the place of the last drawn wave. Enemy
// levels follow the level number as the game computes them.
//
// The curve must keep rising where the authored levels end: each level at least as hard as the
// same scene a pass before, level 11 within a tenth of level 10, and above the target written in
// configs/BALANCE.md. HK_CURVE_OUT=<file> writes the table BALANCE.md shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;
using engine::Json;

namespace {

struct Figures {
  double hp = 0.0, damage = 0.0, enemies = 0.0;
};

class DifficultyCurveTest : public ::testing::Test {
 protected:
  static Json Read(const std::string& rel) { return Json::parse(Slurp(fs::path(HK_CONTENT_DIR) / rel)); }
  static std::string Name(const std::string& ref) { return ref.substr(ref.rfind('/') + 1); }

  /// Hit points and damage of one enemy of that template at level number `level`.
  std::pair<int, int> Enemy(const std::string& templateRef, int level) {
    auto it = configs.find(templateRef);
    if (it == configs.end()) {
      const Json t = Read("templates/" + Name(templateRef) + ".json");
      Json config;
      for (const Json& c : t["components"])
        if (c["type"] == "Enemy" || c["type"] == "Boss")
          config = Read("configs/" + Name(c["_enemyConfig"]) + ".json");
      it = configs.emplace(templateRef, config).first;
    }
    const Json& c = it->second;
    const int enemyLevel = std::clamp(level / c.value("levelsForLevelUp", 5), 0, c.value("maxLevel", 10));
    return {c.value("startHp", 10) + c.value("hpStepPerLevel", 5) * enemyLevel,
            c.value("startDamage", 10) + c.value("damageStepPerLevel", 5) * enemyLevel};
  }
  void AddWave(const Json& wave, int level, double weight, Figures& f) {
    for (const Json& g : wave["enemiesGroups"]) {
      auto [hp, damage] = Enemy(g["enemy"], level);
      const double n = g["count"].get<double>() * weight;
      f.hp += hp * n;
      f.damage += damage * n;
      f.enemies += n;
    }
  }
  static Json RaidManager(const Json& scene) {
    for (const Json& o : scene["objects"])
      if (o.contains("components"))
        for (const Json& c : o["components"])
          if (c["type"] == "RaidManager") return c;
    throw std::runtime_error("no raid manager");
  }

  Figures At(int level) {
    const Json levels = Read("configs/levels.json")["levels"];
    const int pass = (level - 1) / static_cast<int>(levels.size());
    const std::string scene = levels[static_cast<size_t>((level - 1) % static_cast<int>(levels.size()))];
    const Json raid = RaidManager(Read("scenes/" + scene + ".json"));
    Figures f;
    if (pass == 0) {
      for (const Json& w : raid["_waves"]) AddWave(w, level, 1.0, f);
    } else {
      Json cfg = Json::object();
      if (raid.contains("_wavesConfig")) cfg = Read("configs/" + Name(raid["_wavesConfig"]) + ".json");
      const int wx = cfg.contains("wavesCount") ? cfg["wavesCount"]["x"].get<int>() : 2;
      const int wy = cfg.contains("wavesCount") ? cfg["wavesCount"]["y"].get<int>() : 5;
      const int ex = cfg.contains("enemiesInWaveCount") ? cfg["enemiesInWaveCount"]["x"].get<int>() : 7;
      const int ey = cfg.contains("enemiesInWaveCount") ? cfg["enemiesInWaveCount"]["y"].get<int>() : 12;
      double perWave = 0.0;
      for (int groups = 1; groups <= 3; ++groups)
        for (int total = ex; total <= ey; ++total)
          perWave += groups * std::ceil(static_cast<double>(total) / groups);
      perWave /= 3.0 * (ey - ex + 1);
      // A boss level's boss wave takes the place of the last drawn wave.
      double waves = 0.0;
      for (int w = wx; w <= wy; ++w) waves += (level % 5 == 0 && w > 1) ? w - 1 : w;
      const double n = perWave * waves / (wy - wx + 1);
      const Json& kinds = raid["_enemiesPrefabs"];
      for (const Json& k : kinds) {
        auto [hp, damage] = Enemy(k, level);
        f.hp += hp * n / static_cast<double>(kinds.size());
        f.damage += damage * n / static_cast<double>(kinds.size());
      }
      f.enemies = n;
    }
    if (level % 5 == 0) {
      const Json bosses = Read("configs/boss_waves.json")["waves"];
      for (const Json& w : bosses) AddWave(w, level, 1.0 / static_cast<double>(bosses.size()), f);
    }
    return f;
  }

  std::map<std::string, Json> configs;
};

// The target of configs/BALANCE.md: from level 11 a straight rise from nine tenths of level 10.
double Target(double level10, int level, double risePerLevel) {
  return 0.9 * level10 * (1.0 + risePerLevel * (level - 11));
}
constexpr double kHpRise = 0.018;
constexpr double kDamageRise = 0.016;

TEST_F(DifficultyCurveTest, KeepsRisingPastTheAuthoredLevelsAboveItsTarget) {
  std::vector<Figures> f(61);
  for (int level = 1; level <= 60; ++level) f[static_cast<size_t>(level)] = At(level);
  const Figures& ten = f[10];
  EXPECT_GE(f[11].hp, 0.9 * ten.hp) << "level 11 within a tenth of level 10";
  EXPECT_GE(f[11].damage, 0.9 * ten.damage);
  std::string table =
      "| level | scene | enemies | hit points | target | damage | target |\n|---|---|---|---|---|---|---|\n";
  const Json levels = Read("configs/levels.json")["levels"];
  for (int level = 1; level <= 60; ++level) {
    const Figures& now = f[static_cast<size_t>(level)];
    const double hpTarget = level <= 10 ? now.hp : Target(ten.hp, level, kHpRise);
    const double damageTarget = level <= 10 ? now.damage : Target(ten.damage, level, kDamageRise);
    if (level > 10) {
      const Figures& before = f[static_cast<size_t>(level - 10)];
      EXPECT_GE(now.hp, before.hp) << "level " << level << " against the same scene a pass before";
      EXPECT_GE(now.damage, before.damage) << "level " << level;
      EXPECT_GE(now.hp, hpTarget) << "level " << level;
      EXPECT_GE(now.damage, damageTarget) << "level " << level;
    }
    char line[160];
    std::snprintf(line, sizeof line, "| %d | %s | %.0f | %.0f | %.0f | %.0f | %.0f |\n", level,
                  levels[static_cast<size_t>((level - 1) % 10)].get<std::string>().c_str(), now.enemies,
                  now.hp, hpTarget, now.damage, damageTarget);
    table += line;
  }
  if (const char* out = std::getenv("HK_CURVE_OUT")) std::ofstream(out) << table;
}

TEST_F(DifficultyCurveTest, GeneratedWavesDrawFromEveryEnemyKind) {
  const std::vector<std::string> kinds = {"@templates/enemy_runner", "@templates/enemy_footman",
                                          "@templates/enemy_shield", "@templates/enemy_brute"};
  const Json levels = Read("configs/levels.json");
  for (const Json& scene : levels["levels"]) {
    const Json raid = RaidManager(Read("scenes/" + scene.get<std::string>() + ".json"));
    for (const std::string& k : kinds)
      EXPECT_NE(std::find(raid["_enemiesPrefabs"].begin(), raid["_enemiesPrefabs"].end(), Json(k)),
                raid["_enemiesPrefabs"].end())
          << scene << " leaves out " << k;
  }
}

}  // namespace
