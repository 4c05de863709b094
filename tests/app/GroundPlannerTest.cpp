// The bot's way-finding over the walkable ground: walls a caller sets are walked round like
// the scene's own obstacles.
#include <gtest/gtest.h>

#include <cmath>

#include "autoplay/GroundPlanner.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"

using namespace engine;

namespace {

class GroundPlannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetConsole(false);
    GameObject& ground = engine.activeScene().CreateObject("Ground");
    auto& mesh = ground.AddComponent<NavMesh>();
    mesh.polygons = {NavPolygon::FromXZ({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}})};
    mesh.Rebuild();
    planner.Build(engine.activeScene());
    ASSERT_TRUE(planner.ready());
  }
  static bool Inside(const NavBlock& b, Vector2 p) {
    const Vector2 d = p - b.center;
    return std::abs(glm::dot(d, b.axisX)) < b.half.x && std::abs(glm::dot(d, b.axisZ)) < b.half.y;
  }
  /// Walks from `from` to `to` the way the planner points, half a metre at a time; returns the
  /// stretches taken, or an empty list when the goal was not reached.
  std::vector<Vector2> Walk(Vector2 from, Vector2 to) {
    std::vector<Vector2> way{from};
    Vector2 at = from;
    for (int step = 0; step < 200; ++step) {
      if (glm::length(to - at) < 1e-3f) return way;
      const Vector3 via = planner.Next(Vector3(at.x, 0, at.y), Vector3(to.x, 0, to.y), {});
      const Vector2 aim(via.x, via.z);
      const float d = glm::length(aim - at);
      if (d < 1e-4f) break;
      at += (aim - at) * (std::min(0.5f, d) / d);
      way.push_back(at);
    }
    return {};
  }

  Engine engine{1.0f / 60.0f, 1};
  GroundPlanner planner;
};

TEST_F(GroundPlannerTest, AWallBetweenStartAndGoalIsWalkedRoundNeverThrough) {
  NavBlock wall;
  wall.half = Vector2(0.5f, 4.0f);  // across the straight line, 8 m long
  planner.SetWalls({wall});
  const auto way = Walk({-6, 0}, {6, 0});
  ASSERT_FALSE(way.empty()) << "the goal is reached";
  float widest = 0.0f;
  for (size_t i = 1; i < way.size(); ++i) {
    widest = std::max(widest, std::abs(way[i].y));
    // Every stretch, in small steps, stays out of the wall.
    for (int k = 0; k <= 10; ++k) {
      const Vector2 p = way[i - 1] + (way[i] - way[i - 1]) * (static_cast<float>(k) / 10.0f);
      ASSERT_FALSE(Inside(wall, p)) << "stretch " << i << " crosses the wall at (" << p.x << ", " << p.y
                                    << ")";
    }
  }
  EXPECT_GT(widest, wall.half.y) << "round its end";

  planner.SetWalls({});
  const Vector3 next = planner.Next({-6, 0, 0}, {6, 0, 0}, {});
  EXPECT_EQ(Vector2(next.x, next.z), Vector2(6, 0)) << "without the wall the way is straight again";
}

}  // namespace
