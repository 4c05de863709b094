/*
 * Moves agents over small hand-made meshes and compares where they end with positions worked out
 * by hand. The fixture's helpers build the ground, agents and obstacles, the tests call Move or
 * Warp, and the result is read back from the transform. An agent's centre stays its radius away
 * from borders and obstacles, so with radius 0.5 a border at x = 10 stops it at 9.5. Positions
 * carry over from one Move to the next, so the steps within a test depend on their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationWorld.h"

using namespace engine;

namespace {

NavPolygon Quad(float x0, float z0, float x1, float z1, std::optional<float> h = std::nullopt) {
  return NavPolygon::FromXZ({{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}, h);
}

class NavMeshAgentTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetConsole(false); }

  NavMesh& Mesh(std::vector<NavPolygon> polys) {
    GameObject& go = engine.activeScene().CreateObject("Ground");
    auto& m = go.AddComponent<NavMesh>();
    m.polygons = std::move(polys);
    // The polygons were put straight into the field after the component was added, so the mesh has
    // to be built from them now.
    m.Rebuild();
    return m;
  }
  NavMeshAgent& Agent(Vector3 pos, float radius = 0.5f) {
    GameObject& go = engine.activeScene().CreateObject("Agent");
    go.transform().SetPosition(pos);
    auto& a = go.AddComponent<NavMeshAgent>();
    a.radius = radius;
    return a;
  }
  NavMeshObstacle& Obstacle(Vector3 pos, NavMeshObstacleShape shape, Vector3 size, float radius = 0.5f) {
    GameObject& go = engine.activeScene().CreateObject("Obstacle");
    go.transform().SetPosition(pos);
    auto& o = go.AddComponent<NavMeshObstacle>();
    o.shape = shape;
    o.size = size;
    o.radius = radius;
    return o;
  }
  static Vector3 At(const NavMeshAgent& a) { return a.transform().position(); }

  // GoogleTest makes a new fixture for each test, so no mesh or obstacle reaches the next one. The
  // references handed out by the helpers point into this engine's scene.
  Engine engine{1.0f / 60.0f, 5};
};

void ExpectAt(const NavMeshAgent& a, float x, float z, int line) {
  Vector3 p = a.transform().position();
  EXPECT_NEAR(p.x, x, 2e-3f) << "x, line " << line;
  EXPECT_NEAR(p.z, z, 2e-3f) << "z, line " << line;
}
// A macro, so that __LINE__ is the line of the check in the test and not one inside the function.
#define EXPECT_AT(agent, X, Z) ExpectAt(agent, X, Z, __LINE__)

TEST_F(NavMeshAgentTest, SlidesAlongTheBorderAndStopsInCorners) {
  Mesh({Quad(-10, -10, 10, 10)});
  NavMeshAgent& a = Agent({0, 0, 0});
  a.Move({20, 0, 5});  // into the east border at a slant: stops at it, keeps the sideways part
  EXPECT_AT(a, 9.5f, 5.0f);
  a.Move({3, 0, 3});
  EXPECT_AT(a, 9.5f, 8.0f);
  a.Move({100, 0, 100});
  EXPECT_AT(a, 9.5f, 9.5f);
  a.Move({-4, 0, 0});  // free to leave the corner
  EXPECT_AT(a, 5.5f, 9.5f);
}

TEST_F(NavMeshAgentTest, NeverLeavesTheWalkableAreaUnderRandomMoves) {
  // An L of two rectangles sharing part of an edge, and a neck one unit wide going north.
  Mesh({Quad(0, 0, 10, 4), Quad(6, 4, 10, 12), Quad(8, 12, 9, 20)});
  // The neck runs from x = 8 to 9, so a radius of 0.4 leaves the centre a strip just 0.2 wide,
  // from 8.4 to 8.6.
  const float r = 0.4f;
  NavMeshAgent& a = Agent({1, 0, 1}, r);
  struct Seg {
    Vector2 a, b;
  };
  // Outer edges only. The stretches where two polygons meet, z = 4 from x = 6 to 10 and z = 12
  // from x = 8 to 9, are left out because the agent may cross them.
  const Seg border[] = {{{0, 0}, {10, 0}},  {{0, 0}, {0, 4}},   {{0, 4}, {6, 4}},    {{10, 0}, {10, 12}},
                        {{6, 4}, {6, 12}},  {{6, 12}, {8, 12}}, {{9, 12}, {10, 12}}, {{8, 12}, {8, 20}},
                        {{9, 12}, {9, 20}}, {{8, 20}, {9, 20}}};
  auto inside = [](Vector2 p) {
    auto in = [&](float x0, float z0, float x1, float z1) {
      return p.x >= x0 && p.x <= x1 && p.y >= z0 && p.y <= z1;
    };
    return in(0, 0, 10, 4) || in(6, 4, 10, 12) || in(8, 12, 9, 20);
  };
  Random rng(9);
  float highest = 0.0f;
  for (int i = 0; i < 3000; ++i) {
    // The upper bound is excluded, so about one step in ten is 25 times longer, enough to jump
    // over the whole neck if only end points were checked.
    float big = rng.Range(0, 10) == 0 ? 25.0f : 1.0f;
    // The z range averages +0.5, so the walk drifts north and finds the neck. The fixed seed keeps
    // the path the same on each run.
    a.Move({rng.Range(-1.0f, 1.0f) * big, 0, rng.Range(-0.5f, 1.5f) * big});
    Vector2 p = NavGeometry::Plan(At(a));
    ASSERT_TRUE(inside(p)) << "step " << i << " at " << p.x << ", " << p.y;
    for (const auto& s : border)
      ASSERT_GE(glm::length(p - NavGeometry::ClosestOnSegment(p, s.a, s.b)), r - 1e-3f)
          << "step " << i << " at " << p.x << ", " << p.y;
    highest = std::max(highest, p.y);
  }
  EXPECT_GT(highest, 15.0f);  // the neck was used
}

TEST_F(NavMeshAgentTest, PolygonsJoinAcrossSharedEdgesOnly) {
  // Two halves of a floor meeting at x = 0, one split in two (a T-junction), and a small
  // polygon lying inside the floor along its south border, which must stay a border.
  Mesh({Quad(-10, -5, 0, 5), Quad(0, -5, 10, 0), Quad(0, 0, 10, 5), Quad(-2, -5, 2, -3)});
  NavMeshAgent& a = Agent({-8, 0, 2});
  a.Move({16, 0, 0});
  EXPECT_AT(a, 8.0f, 2.0f);
  a.Move({-8, 0, -3});  // across the T-junction, diagonally
  EXPECT_AT(a, 0.0f, -1.0f);
  // Goes down through the small polygon to z = -5, where its own edge lies on the floor's border;
  // the border still holds the agent at -4.5.
  a.Move({0, 0, -10});
  EXPECT_AT(a, 0.0f, -4.5f);
}

TEST_F(NavMeshAgentTest, ObstacleBlocksOnlyWhileEnabledAndActive) {
  Mesh({Quad(-10, -10, 10, 10)});
  NavMeshObstacle& wall = Obstacle({0, 0, 0}, NavMeshObstacleShape::Box, {1, 2, 4});
  NavMeshAgent& a = Agent({-5, 0, 0});
  a.Move({10, 0, 0});
  EXPECT_AT(a, -1.0f, 0.0f);  // half the wall plus the radius

  // Each change to the wall must count at the next Move, with no frame run between. Here the agent
  // walks from -1 to 3, through the place where the wall stands; once the wall is back it is
  // stopped at 1, coming from the other side.
  wall.SetEnabled(false);
  a.Move({4, 0, 0});
  EXPECT_AT(a, 3.0f, 0.0f);

  wall.SetEnabled(true);
  a.Move({-8, 0, 0});
  EXPECT_AT(a, 1.0f, 0.0f);

  wall.gameObject().SetActive(false);
  a.Move({-4, 0, 0});
  EXPECT_AT(a, -3.0f, 0.0f);
  wall.gameObject().SetActive(true);
  a.Move({4, 0, 0});
  EXPECT_AT(a, -1.0f, 0.0f);
  DestroyImmediate(wall.gameObject());
  a.Move({4, 0, 0});
  EXPECT_AT(a, 3.0f, 0.0f);
}

TEST_F(NavMeshAgentTest, WalksAroundACylinderItGrazes) {
  Mesh({Quad(-10, -10, 10, 10)});
  Obstacle({0, 0, 0}, NavMeshObstacleShape::Cylinder, Vector3{1.0f}, 1.0f);
  // The offset of 0.3 makes the agent meet the post beside its middle, so that part of each step
  // points around it.
  NavMeshAgent& a = Agent({-5, 0, 0.3f});
  float closest = 1e9f;
  // 120 steps of 0.1 would carry it from -5 to 7 on open ground, which leaves room for what is
  // lost while sliding.
  for (int i = 0; i < 120; ++i) {
    a.Move({0.1f, 0, 0});
    Vector3 p = At(a);
    closest = std::min(closest, std::hypot(p.x, p.z));
  }
  EXPECT_GT(At(a).x, 2.0f);  // it got past
  // 1.5 is the post's radius of 1 plus the agent's 0.5.
  EXPECT_GT(closest, 1.5f - 1e-3f);
  EXPECT_LT(closest, 1.5f + 1e-2f);  // and it hugged the post on the way
}

TEST_F(NavMeshAgentTest, ObstacleSwitchedOnOverTheAgentPushesItOut) {
  Mesh({Quad(-10, -10, 10, 10)});
  NavMeshAgent& a = Agent({0.2f, 0, 0});
  NavMeshObstacle& o = Obstacle({0, 0, 0}, NavMeshObstacleShape::Box, {2, 2, 6});
  // Even a move of zero resolves an overlap. The box reaches 1 in x and 3 in z, so from x = 0.2
  // the shortest way out is east, to 1 + 0.5 = 1.5.
  a.Move({0, 0, 0});
  EXPECT_AT(a, 1.5f, 0.0f);
  (void)o;
}

TEST_F(NavMeshAgentTest, NoTunnellingThroughThinObstaclesOnLongMoves) {
  struct Case {
    const char* name;
    bool fixed;  // authored in the mesh rather than a component
    NavMeshObstacleShape shape;
  } cases[] = {{"thin box obstacle", false, NavMeshObstacleShape::Box},
               {"fixed thin box of the mesh", true, NavMeshObstacleShape::Box},
               {"thin cylinder", false, NavMeshObstacleShape::Cylinder}};
  for (const auto& c : cases) {
    // A separate engine for each case, so that the thin obstacle of one does not stand in the way
    // of the next.
    Engine e{1.0f / 60.0f, 1};
    GameObject& ground = e.activeScene().CreateObject("Ground");
    auto& mesh = ground.AddComponent<NavMesh>();
    mesh.polygons = {Quad(-500, -500, 500, 500)};
    const Vector3 size{0.01f, 2.0f, 50.0f};
    if (c.fixed) {
      NavMeshStaticObstacle s;
      s.size = size;
      mesh.obstacles.push_back(s);
    } else {
      GameObject& go = e.activeScene().CreateObject("Thin");
      auto& o = go.AddComponent<NavMeshObstacle>();
      o.shape = c.shape;
      o.size = size;
      o.radius = 0.005f;
    }
    mesh.Rebuild();
    GameObject& ag = e.activeScene().CreateObject("Agent");
    ag.transform().SetPosition({-3, 0, 0});
    auto& a = ag.AddComponent<NavMeshAgent>();
    a.radius = 0.3f;
    // One step of 900 against something 0.01 thick: a check of the end point alone would miss it.
    // The agent must stop at -(0.005 + 0.3) = -0.305, and the cylinder's radius is chosen to give
    // the same number.
    a.Move({900, 0, 0});
    EXPECT_NEAR(At(a).x, -0.305f, 2e-3f) << c.name;
    a.Move({0, 0, -900});  // and the mesh's border holds as well
    EXPECT_NEAR(At(a).z, -499.7f, 2e-2f) << c.name;
  }
}

TEST_F(NavMeshAgentTest, FollowsPolygonHeightsAndSnapsOntoTheMesh) {
  // A floor at height 1 and a ramp rising from 1 to 3 between x = 10 and x = 20.
  NavMesh& m = Mesh(
      {Quad(0, 0, 10, 10, 1.0f), NavPolygon::FromPoints({{10, 1, 0}, {20, 3, 0}, {20, 3, 10}, {10, 1, 10}})});
  NavMeshAgent& a = Agent({-4, 7, 5});  // off the mesh: brought to its nearest point first
  a.baseOffset = 0.25f;
  a.Move({0, 0, 0});
  EXPECT_AT(a, 0.5f, 5.0f);
  EXPECT_NEAR(At(a).y, 1.25f, 1e-4f);
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_EQ(a.navMesh(), &m);
  // From 0.5 to 15 is halfway up the ramp, where the ground is at 1 + 2 * 0.5 = 2; the base offset
  // makes it 2.25.
  a.Move({14.5f, 0, 0});
  EXPECT_AT(a, 15.0f, 5.0f);
  EXPECT_NEAR(At(a).y, 2.25f, 1e-3f);
  // A target far outside is brought to the nearest place that fits the radius, here the corner at
  // (20, 10) less 0.5 each way.
  EXPECT_TRUE(a.Warp({100, 0, 100}));
  EXPECT_AT(a, 19.5f, 9.5f);
}

TEST_F(NavMeshAgentTest, MovedObstacleIsSeenFromTheNextFrame) {
  Mesh({Quad(-10, -10, 10, 10)});
  NavMeshObstacle& o = Obstacle({0, 0, 5}, NavMeshObstacleShape::Box, {2, 2, 2});
  NavMeshAgent& a = Agent({-5, 0, 0});
  // Makes the agent move once while the box is still at z = 5, so that the later stop shows the
  // new place being picked up.
  a.Move({0, 0, 0});
  o.transform().SetPosition({0, 0, 0});
  engine.Frame();
  a.Move({10, 0, 0});
  EXPECT_AT(a, -1.5f, 0.0f);
}

TEST_F(NavMeshAgentTest, WithoutAMeshAgentsMoveFreelyAroundObstacles) {
  Obstacle({0, 0, 0}, NavMeshObstacleShape::Cylinder, Vector3{1.0f}, 1.0f);
  NavMeshAgent& a = Agent({-5, 0, 0});
  // With no mesh to set the height, the vertical part of the motion is kept.
  a.Move({3, 1, 0});
  EXPECT_AT(a, -2.0f, 0.0f);
  EXPECT_NEAR(At(a).y, 1.0f, 1e-6f);
  a.Move({5, 0, 0});
  EXPECT_AT(a, -1.5f, 0.0f);
  EXPECT_FALSE(a.isOnNavMesh());
  a.SetEnabled(false);
  // A disabled agent ignores Move, so the position checked next is the old one.
  a.Move({-5, 0, 0});
  EXPECT_AT(a, -1.5f, 0.0f);
}

TEST_F(NavMeshAgentTest, ObstaclesOutOfTheAgentsHeightDoNotBlock) {
  Mesh({Quad(-10, -10, 10, 10)});
  Obstacle({0, 5, 0}, NavMeshObstacleShape::Box, {1, 1, 4});  // floating above a 2-high agent
  NavMeshAgent& a = Agent({-5, 0, 0});
  a.Move({10, 0, 0});
  EXPECT_AT(a, 5.0f, 0.0f);
}

}  // namespace
