// The ten regular levels as shipped: each is loaded from the content folder and its layout is
// checked against what a raid needs of it, so a level edited by hand cannot quietly lose its
// road, its castle gate or its building zones.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "Scripts/Raid/Boss.h"
#include "Scripts/Raid/BuildingZone.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/EnemiesSpawner.h"
#include "Scripts/Raid/Enemy.h"
#include "Scripts/Raid/RaidManager.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/SceneManager.h"
#include "engine/path/PathCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RoadRenderer.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector3;

constexpr float kHalfTurn = 3.14159265f;

// The regular levels in play order, as configs/levels lists them.
const char* const kShippedLevels[] = {"Level 1", "Level 2", "Level 3", "Level 4", "Level 5",
                                      "Level 6", "Level 7", "Level 8", "Level 9", "Level 10"};

class ShippedLevelsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/../../content");
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    engine::AssetDatabase::SetCurrent(&db);
    engine.SetSceneLoader([this](const std::string& name) { return db.BuildScene(name); });
  }
  void TearDown() override {
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }

  // Heading changes of more than 35 degrees within 6 m of road, each counted once; and the
  // sharpest turn within 15 m (a switchback turns the road round, near 180 degrees).
  static void Turns(const engine::PathCurve& path, int& bends, float& sharpest) {
    auto heading = [&](float d) {
      Vector3 v = path.GetDirectionAtDistance(d, engine::EndOfPathInstruction::Stop);
      return std::atan2(v.x, v.z);
    };
    auto turn = [&](float a, float b) {
      float t = std::fmod(heading(b) - heading(a) + 3 * kHalfTurn, 2 * kHalfTurn) - kHalfTurn;
      return std::abs(t);
    };
    bends = 0;
    sharpest = 0.0f;
    const float len = path.length();
    for (float d = 0.0f; d + 6.0f < len;) {
      if (turn(d, d + 6.0f) > 35.0f * kHalfTurn / 180.0f) {
        ++bends;
        d += 6.0f;
      } else {
        d += 0.25f;
      }
    }
    for (float d = 0.0f; d + 15.0f < len; d += 0.5f) {
      // Largest net turn over any stretch of 15 m, measured by the direction vectors.
      Vector3 a = path.GetDirectionAtDistance(d, engine::EndOfPathInstruction::Stop);
      Vector3 b = path.GetDirectionAtDistance(d + 15.0f, engine::EndOfPathInstruction::Stop);
      sharpest = std::max(sharpest, std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)) * 180.0f / kHalfTurn);
    }
  }

  engine::AssetDatabase db;
};

class ShippedLevelTest : public ShippedLevelsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedLevelTest, HasItsRoadCastleZonesAndWaves) {
  engine.LoadSceneNow(GetParam());
  engine::Scene& scene = engine.activeScene();

  // One road, drawn from the same curve the enemies walk.
  auto paths = scene.FindAll<engine::PathCurve>();
  ASSERT_EQ(paths.size(), 1u);
  const engine::PathCurve& path = *paths[0];
  auto roads = scene.FindAll<engine::RoadRenderer>();
  ASSERT_EQ(roads.size(), 1u);
  EXPECT_EQ(roads[0]->path.get(), &path);
  int bends = 0;
  float sharpest = 0.0f;
  Turns(path, bends, sharpest);
  EXPECT_GE(bends, 3);

  // Enemies start where the road starts and meet the castle's gate before its end.
  auto spawners = scene.FindAll<EnemiesSpawner>();
  ASSERT_EQ(spawners.size(), 1u);
  EXPECT_LT(engine::Vec3::Distance(spawners[0]->transform().position(), path.GetPointAtDistance(0.0f)), 0.5f);
  auto castles = scene.FindAll<CastleRaid>();
  ASSERT_EQ(castles.size(), 1u);
  float gateAt = -1.0f;
  for (auto* box : castles[0]->GetComponentsInChildren<engine::BoxCollider>()) {
    if (!box->isTrigger()) continue;
    for (float d = 0.0f; d <= path.length() && gateAt < 0.0f; d += 0.1f) {
      Vector3 p = path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop) + Vector3(0, 0.9f, 0);
      Vector3 local = box->transform().InverseTransformPoint(p) - box->center();
      if (std::abs(local.x) <= box->size().x / 2 && std::abs(local.y) <= box->size().y / 2 &&
          std::abs(local.z) <= box->size().z / 2)
        gateAt = d;
    }
  }
  EXPECT_GE(gateAt, 0.0f) << "no gate trigger on the road";
  EXPECT_LT(gateAt, path.length() - 1.0f) << "the gate must come before the road's end";

  // 6 to 9 zones beside the road, facing it, each with something to harvest near by; the
  // zones are read before the first frame, when the raid fills and removes them.
  auto zones = scene.FindAll<BuildingZone>();
  EXPECT_GE(zones.size(), 6u);
  EXPECT_LE(zones.size(), 9u);
  auto points = scene.FindAll<ResourcePoint>();
  std::set<ResourceType> kinds;
  for (auto* p : points) kinds.insert(p->_resourceType);
  EXPECT_EQ(kinds, (std::set<ResourceType>{ResourceType::Wood, ResourceType::Stone, ResourceType::Wheat}));
  for (auto* z : zones) {
    Vector3 at = z->transform().position();
    Vector3 road = path.GetClosestPointOnPath(at);
    float off = engine::Vec3::Distance(at, road);
    EXPECT_GT(off, 2.5f) << z->gameObject().name();
    EXPECT_LT(off, 4.5f) << z->gameObject().name();
    EXPECT_GT(glm::dot(z->transform().forward(), engine::Vec3::Normalized(road - at)), 0.9f)
        << z->gameObject().name() << " does not face the road";
    float nearest = 1e9f;
    for (auto* p : points) nearest = std::min(nearest, engine::Vec3::Distance(p->transform().position(), at));
    EXPECT_LT(nearest, 9.0f) << z->gameObject().name() << " has nothing to harvest near by";
  }

  // Six boss waves, each with its boss; generated waves draw from ordinary enemies only.
  auto raids = scene.FindAll<RaidManager>();
  ASSERT_EQ(raids.size(), 1u);
  const RaidManager& raid = *raids[0];
  ASSERT_EQ(raid._bossesWaves.size(), 6u);
  std::set<std::string> bosses;
  for (const Wave& w : raid._bossesWaves)
    for (const EnemiesGroup& g : w.enemiesGroups)
      if (g.enemy->root().GetComponent<Boss>()) bosses.insert(g.enemy->root().name());
  EXPECT_EQ(bosses.size(), 6u) << "one look per boss wave";
  std::set<std::string> prefabs;
  for (auto& t : raid._enemiesPrefabs) {
    ASSERT_NE(t->root().GetComponent<Enemy>(), nullptr);
    EXPECT_EQ(t->root().GetComponent<Boss>(), nullptr);
    prefabs.insert(t->root().name());
  }
  // Brutes come in generated groups of five or six, a castle's worth: most scenes leave them
  // out of their generated waves; every level still mixes at least three kinds.
  EXPECT_GE(prefabs.size(), 3u);
  EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevelTest, ::testing::ValuesIn(kShippedLevels),
                         [](const auto& p) { return CaseName(p.param); });

TEST_F(ShippedLevelsTest, EachLevelOutgrowsTheOneBeforeAndTogetherTheyShowEverything) {
  auto& levels = dynamic_cast<LevelsConfig&>(db.Load("configs/levels"));
  ASSERT_EQ(levels.levels, std::vector<std::string>(std::begin(kShippedLevels), std::end(kShippedLevels)));
  std::set<std::string> texts;
  float previousLength = 0.0f;
  size_t previousWaves = 0;
  bool switchback = false;
  std::set<std::string> everyKind;
  for (size_t n = 0; n < levels.levels.size(); ++n) {
    const std::string name = levels.levels[n];
    SCOPED_TRACE(name);
    std::ifstream file(std::string(HK_TEST_DATA_DIR) + "/../../content/scenes/" + name + ".json");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(texts.insert(text.str()).second) << "a copy of another level";

    engine.LoadSceneNow(name);
    engine::Scene& scene = engine.activeScene();
    const auto* path = scene.FindFirst<engine::PathCurve>();
    ASSERT_NE(path, nullptr);
    int bends = 0;
    float sharpest = 0.0f;
    Turns(*path, bends, sharpest);
    switchback = switchback || sharpest > 150.0f;
    EXPECT_GT(path->length(), previousLength) << "later levels have longer roads";
    previousLength = path->length();

    // Authored waves grow from two to five; generated waves can draw every kind.
    const auto* raid = scene.FindFirst<RaidManager>();
    ASSERT_NE(raid, nullptr);
    EXPECT_GE(raid->_waves.size(), previousWaves);
    previousWaves = raid->_waves.size();
    if (n == 0) {
      EXPECT_EQ(raid->_waves.size(), 2u);
    }
    if (n == 9) {
      EXPECT_EQ(raid->_waves.size(), 5u);
    }
    for (auto& t : raid->_enemiesPrefabs) everyKind.insert(t->root().name());
  }
  EXPECT_EQ(everyKind.size(), 4u) << "some enemy kind is never generated";
  EXPECT_TRUE(switchback) << "no level has a switchback";
  EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << errors.front();
}

}  // namespace
