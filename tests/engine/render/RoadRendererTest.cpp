#include <gtest/gtest.h>

#include <cmath>

#include "engine/AllModules.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/path/PathCurve.h"
#include "engine/render/RoadRenderer.h"
#include "support/SceneText.h"

using namespace engine;

namespace {

constexpr float kQuarterCircleKappa = 0.5522847f;

class RoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    Debug::SetConsole(false);
  }

  RoadRenderer& MakeRoad(std::vector<Vector3> points, float width) {
    auto& go = engine.activeScene().CreateObject("Road");
    auto& path = go.AddComponent<PathCurve>();
    path.SetPoints(std::move(points));
    auto& road = go.AddComponent<RoadRenderer>();
    road.path.Reset(&path);
    road.width = width;
    return road;
  }

  // True when the ground point p (x, z) lies under one of the ribbon's triangles.
  static bool Covers(const PrimitiveMesh& m, const Vector3& p) {
    auto cross2 = [](Vector3 a, Vector3 b, Vector3 c) {
      return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
    };
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
              c = m.vertices[m.indices[i + 2]].position;
      float d1 = cross2(a, b, p), d2 = cross2(b, c, p), d3 = cross2(c, a, p);
      bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
      if (!(neg && pos)) return true;
    }
    return false;
  }

  Engine engine{0.1f, 1};
};

// A quarter turn of radius 10 and a straight run: the ground a walker on the curve stands on
// is covered out to just inside the edges, nothing beyond the width is, the ends are rounded
// past the anchors, and every triangle faces up.
TEST_F(RoadTest, RibbonCoversTheWalkedRoadAndNothingBeside) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
  };
  const Case cases[] = {
      {"straight", {{0, 0, 0}, {0, 0, 3}, {0, 0, 7}, {0, 0, 10}}},
      {"quarter turn",
       {{10, 0, 0}, {10, 0, 10 * kQuarterCircleKappa}, {10 * kQuarterCircleKappa, 0, 10}, {0, 0, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RoadRenderer& road = MakeRoad(c.points, 2.0f);
    const PathCurve& path = *road.path;
    const PrimitiveMesh& m = road.mesh();
    ASSERT_FALSE(m.indices.empty());

    for (const auto& v : m.vertices) {
      EXPECT_NEAR(v.position.y, road.lift, 1e-4f);
      EXPECT_EQ(v.normal, Vec3::up);
      // No vertex strays further from the centre line than half the width.
      EXPECT_LE(Vec3::Distance(v.position - Vec3::up * road.lift, path.GetClosestPointOnPath(v.position)),
                1.0f + 1e-3f);
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
              cc = m.vertices[m.indices[i + 2]].position;
      EXPECT_GT(glm::cross(b - a, cc - a).y, -1e-6f) << "triangle " << i / 3 << " faces down";
    }
    for (float d = 0.0f; d <= path.length(); d += 0.37f) {
      Vector3 centre = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
      Vector3 side = glm::cross(Vec3::up, path.GetDirectionAtDistance(d, EndOfPathInstruction::Stop));
      for (float off : {-0.95f, -0.5f, 0.0f, 0.5f, 0.95f}) EXPECT_TRUE(Covers(m, centre + side * off)) << d;
      for (float off : {-1.1f, 1.1f}) EXPECT_FALSE(Covers(m, centre + side * off)) << d;
    }
    // Round ends: the ground just past each anchor is road, a width beyond it is not.
    Vector3 startDir = path.GetDirectionAtDistance(0.0f, EndOfPathInstruction::Stop);
    Vector3 endDir = path.GetDirectionAtDistance(path.length(), EndOfPathInstruction::Stop);
    Vector3 start = path.GetPointAtDistance(0.0f),
            end = path.GetPointAtDistance(path.length(), EndOfPathInstruction::Stop);
    EXPECT_TRUE(Covers(m, start - startDir * 0.9f));
    EXPECT_TRUE(Covers(m, end + endDir * 0.9f));
    EXPECT_FALSE(Covers(m, start - startDir * 1.1f));
    EXPECT_FALSE(Covers(m, end + endDir * 1.1f));
    // The corners a square cut would leave are not covered.
    Vector3 side = glm::cross(Vec3::up, startDir);
    EXPECT_FALSE(Covers(m, start - startDir * 0.8f + side * 0.8f));
  }
}

TEST_F(RoadTest, MeshFollowsThePathWhenItChanges) {
  RoadRenderer& road = MakeRoad({{0, 0, 0}, {0, 0, 3}, {0, 0, 7}, {0, 0, 10}}, 2.0f);
  uint64_t first = road.meshRevision();
  EXPECT_EQ(road.meshRevision(), first);  // nothing changed, nothing rebuilt

  // A moved anchor, a moved path object and a new width each rebuild, and the mesh lies
  // under the new road.
  auto moved = road.path->points();
  moved.back() = {5, 0, 10};
  road.path->SetPoints(moved);
  EXPECT_GT(road.meshRevision(), first);
  EXPECT_TRUE(Covers(road.mesh(), {5, 0, 10}));
  road.path->transform().SetPosition({100, 0, 0});
  EXPECT_TRUE(Covers(road.mesh(), {105, 0, 10}));
  EXPECT_FALSE(Covers(road.mesh(), {5, 0, 10}));
  uint64_t before = road.meshRevision();
  road.width = 4.0f;
  EXPECT_GT(road.meshRevision(), before);
  EXPECT_TRUE(Covers(road.mesh(), {101.8f, 0, 0.5f}));

  // Without a live path there is nothing to draw.
  road.path.Reset(nullptr);
  EXPECT_TRUE(road.mesh().indices.empty());
}

TEST_F(RoadTest, ContentNamesTheBadField) {
  const std::string ok =
      R"({"objects": [{"id": "road", "components": [{"type": "PathCurve", "points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]},
          {"type": "RoadRenderer", "path": "#road", "width": 3}]}]})";
  EXPECT_EQ(SceneError(ok), "");
  struct Case {
    const char* fields;
    const char* expected;
  };
  const Case cases[] = {
      {R"("width": 3)", "missing field \"path\""},
      {R"("path": "#road", "width": 0)", "a width above 0"},
      {R"("path": "#road", "step": -1)", "a step above 0"},
      {R"("path": "#road", "capSegments": 99)", "cap segment count"},
      {R"("path": "#nowhere")", "nowhere"},
  };
  for (const Case& c : cases) {
    std::string text =
        std::string(
            R"({"objects": [{"id": "road", "components": [{"type": "PathCurve", "points": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]]}, {"type": "RoadRenderer", )") +
        c.fields + "}]}]}";
    std::string err = SceneError(text);
    EXPECT_NE(err.find("scenes/S.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
  }
}

}  // namespace
