// Range rings over a shipped raid level whose castle level opens both towers: where the player
// stands decides which tower's reach is drawn, and the ring is that tower's trigger volume.
#include <cmath>
#include <string>

#include "Scripts/Buildings/RangeRings.h"
#include "Scripts/Buildings/Tower.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector3;

// One spot for the player, and whether the tower's ring must be drawn there. With `built` false
// the tower body stays inactive, as the level loads it, and the spot is judged against the sale
// zone instead.
struct Stand {
  const char* name;
  bool built;      // the tower is bought
  Vector3 offset;  // from the tower's position, along the ground
  bool ringShown;
};

class RangeRingsTest : public GameFixture, public ::testing::WithParamInterface<Stand> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/../../content");
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    engine::AssetDatabase::SetCurrent(&db);
    engine.SetSceneLoader([this](const std::string& name) { return db.BuildScene(name); });
    auto& d = SaveLoadManager::Record();
    d.tutorLevelNumber = 2;
    d.levelNumber = 3;
    d.castleLevel = 3;
    engine.LoadSceneNow("Level 3");
    engine.Frame();
    rings = engine::SceneManager::GetActiveScene().FindFirst<RangeRings>();
    character = engine::SceneManager::GetActiveScene().FindFirst<Character>();
    // Keeps the first tower in the scene's object order. The level has another one, so every
    // offset below is measured from this tower alone.
    for (auto& o : engine.activeScene().objects())
      if (auto* t = o->GetComponent<Tower>(); t && !tower) tower = t;
  }
  void TearDown() override {
    // The current database is a plain pointer to the member `db`, so it is cleared before the
    // fixture and its database are destroyed.
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }

  engine::AssetDatabase db;
  RangeRings* rings = nullptr;
  Character* character = nullptr;
  Tower* tower = nullptr;
};

TEST_P(RangeRingsTest, ShowsTheReachOfTheTowerThePlayerStandsBy) {
  ASSERT_TRUE(rings && character && tower);
  ASSERT_FALSE(tower->gameObject().activeSelf()) << "towers start for sale";
  // Switching the body on stands in for the purchase; no zone is paid.
  if (GetParam().built) tower->gameObject().SetActive(true);
  character->transform().SetPosition(tower->transform().position() + GetParam().offset);
  engine.Frame();
  // A ring drawn for the other tower also counts as not shown here, but the branch below then
  // fails, since it wants no active ring at all.
  EXPECT_EQ(rings->shownFor() == tower, GetParam().ringShown);
  if (!GetParam().ringShown) {
    EXPECT_TRUE(!rings->ring() || !rings->ring()->activeSelf());
    return;
  }
  ASSERT_TRUE(rings->ring() && rings->ring()->activeSelf());
  const auto& sphere = *tower->gameObject().GetComponent<engine::SphereCollider>();
  const Vector3 center = tower->transform().TransformPoint(sphere.center());
  const Vector3 at = rings->ring()->transform().position();
  EXPECT_NEAR(at.x, center.x, 1e-3f);
  EXPECT_NEAR(at.z, center.z, 1e-3f);
  EXPECT_NEAR(at.y, 0.06f, 1e-3f) << "on the ground";
  // The sprite spans its ring's diameter: the ground slice of the trigger ball.
  const float h = center.y, r = sphere.radius();
  // A ball of radius r centred h above the ground cuts it in a circle of radius sqrt(r² - h²): r =
  // 5 and h = 3 give 4. The radius is taken unscaled, so this holds for a tower at scale 1.
  EXPECT_NEAR(rings->ReachOf(*tower).radius, std::sqrt(r * r - h * h), 1e-3f);
  // The sprite's width in world units at scale 1. A 256 pixel sprite at 100 pixels per unit is
  // 2.56 units wide, so a ring 8 units across needs a scale of 3.125.
  const float across = rings->_ringSprite->pixelSize().x / rings->_ringSprite->pixelsPerUnit;
  EXPECT_NEAR(rings->ring()->transform().lossyScale().x * across, 2.0f * std::sqrt(r * r - h * h), 1e-3f);

  // Walking off takes the ring away.
  character->transform().SetPosition(tower->transform().position() + Vector3{30, 0, 30});
  engine.Frame();
  EXPECT_EQ(rings->shownFor(), nullptr);
  // The ring object is kept and only switched off, so it can still be read here.
  EXPECT_FALSE(rings->ring()->activeSelf());
}

// The offsets bracket each edge: for sale, about 0.7 units is inside and 2.5 outside; once built,
// about 3.2 is inside and 8 outside.
INSTANTIATE_TEST_SUITE_P(
    Places, RangeRingsTest,
    ::testing::Values(Stand{"in the zone of a tower for sale", false, {0.5f, 0, 0.5f}, true},
                      Stand{"beside the zone of a tower for sale", false, {2.5f, 0, 0}, false},
                      Stand{"on the refill pad of a built tower", true, {0, 0, -3}, true},
                      Stand{"a few steps from a built tower", true, {3, 0, 1}, true},
                      Stand{"far from a built tower", true, {8, 0, 0}, false}),
    [](const ::testing::TestParamInfo<Stand>& c) { return CaseName(c.param.name); });

}  // namespace
