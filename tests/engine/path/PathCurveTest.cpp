/*
 * Checks a cubic Bezier path component and the component that walks along it. Paths are built from
 * anchor and control points, then queried by distance, by normalised time and by closest point, in
 * local or placed space. The fixture collects error messages through the debug sink, and a derived
 * fixture adds walkers and steps the engine frame by frame so that expected positions follow from
 * speed times elapsed time. The last test builds the same components from scene text and checks
 * the load errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/AllModules.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/path/PathCurve.h"
#include "engine/path/PathFollower.h"
#include "support/SceneText.h"

using namespace engine;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kKappa = 0.5522847f;  // control distance that makes a cubic a quarter circle

class PathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    Debug::SetConsole(false);
    // The sink captures this fixture, so TearDown has to clear it before the fixture is destroyed;
    // otherwise a later message would write into a dead errors vector.
    Debug::SetSink([this](Debug::Level l, const std::string& m) {
      if (l == Debug::Level::Error) errors.push_back(m);
    });
  }
  void TearDown() override { Debug::SetSink(nullptr); }

  // The returned reference is to a component owned by the active scene, so it is valid only as
  // long as its object lives.
  PathCurve& MakePath(const std::string& name, std::vector<Vector3> points) {
    auto& p = engine.activeScene().CreateObject(name).AddComponent<PathCurve>();
    p.SetPoints(std::move(points));
    return p;
  }
  // Quarter circle of radius 10 about the origin, from +X round to +Z.
  PathCurve& Arc() {
    return MakePath("Arc", {{10, 0, 0}, {10, 0, 10 * kKappa}, {10 * kKappa, 0, 10}, {0, 0, 10}});
  }
  // A straight road along +X, 10 long, whose controls bunch the curve parameter at the ends,
  // so only arc-length sampling puts distance d at x = d.
  PathCurve& Straight() { return MakePath("Road", {{0, 0, 0}, {1, 0, 0}, {9, 0, 0}, {10, 0, 0}}); }

  // One frame is a tenth of a second, which the follower tests use to turn frame counts into
  // distances.
  Engine engine{0.1f, 1};
  std::vector<std::string> errors;
};

TEST_F(PathTest, SamplesAreEvenAlongTheCurve) {
  PathCurve& arc = Arc();
  // A quarter of a circle of radius 10 is 2 * pi * 10 / 4 = 5 * pi, about 15.71. The tolerance
  // covers the cubic's small deviation from a true circle and the chords between samples.
  EXPECT_NEAR(arc.length(), 5 * kPi, 0.01f);
  const auto& d = arc.cumulativeDistances();
  ASSERT_GT(d.size(), 100u);
  // Finds the shortest and longest step between neighbouring samples. No step may exceed the
  // requested spacing, and the two extremes must agree within one percent, which sampling at equal
  // steps of the curve parameter would not give.
  float lo = 1e9f, hi = 0.0f;
  for (size_t i = 1; i < d.size(); ++i) {
    lo = std::min(lo, d[i] - d[i - 1]);
    hi = std::max(hi, d[i] - d[i - 1]);
  }
  EXPECT_LE(hi, arc.spacing);
  EXPECT_LT(hi / lo, 1.01f);
  for (const Vector3& p : arc.localSamples()) EXPECT_NEAR(glm::length(p), 10.0f, 0.01f);
  // The last sample has to be the end anchor exactly, not merely close to it, so the path has no
  // gap at its end.
  EXPECT_EQ(arc.localSamples().back(), Vector3(0, 0, 10));

  PathCurve& road = Straight();
  EXPECT_NEAR(road.GetPointAtDistance(2.5f).x, 2.5f, 1e-3f);
  EXPECT_NEAR(road.GetPointAtTime(0.9f).x, 9.0f, 1e-3f);
}

TEST_F(PathTest, ClosestPointAndTimeOnACurvedPathInTheWorld) {
  PathCurve& arc = Arc();
  // Queries and answers are in local space and are mapped to the world inside the loop. In the
  // last case the query is on the circle at 30 degrees, a third of the 90 degree bend, so the time
  // is 1/3 and the point is (10 cos 30, 0, 10 sin 30) = (8.6603, 0, 5).
  struct Case {
    Vector3 query;  // in the path's local space
    Vector3 point;
    float time;
  } cases[] = {
      {{20, 0, 20}, {7.0711f, 0, 7.0711f}, 0.5f},  // outside the bend
      {{6, 5, 6}, {7.0711f, 0, 7.0711f}, 0.5f},    // inside it, and above
      {{15, 0, -5}, {10, 0, 0}, 0.0f},             // before the start
      {{-4, 0, 30}, {0, 0, 10}, 1.0f},             // past the end
      {{10 * std::cos(kPi / 6), 0, 10 * std::sin(kPi / 6)}, {8.6603f, 0, 5}, 1.0f / 3},
  };
  // The first pass leaves the path at the origin, where local and world space agree; the second
  // moves and turns it. Times must not change between passes, while points must follow the
  // transform.
  for (int placed = 0; placed < 2; ++placed) {
    if (placed) {
      arc.transform().SetPosition({5, 1, -20});
      arc.transform().SetRotation(Quat::Euler(0, 90, 0));
    }
    const Transform& t = arc.transform();
    for (auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "query " << c.query.x << "," << c.query.z << " placed " << placed);
      Vector3 got = arc.GetClosestPointOnPath(t.TransformPoint(c.query));
      EXPECT_LT(Vec3::Distance(got, t.TransformPoint(c.point)), 0.01f);
      EXPECT_NEAR(arc.GetClosestTimeOnPath(t.TransformPoint(c.query)), c.time, 2e-3f);
    }
  }
  // Direction and rotation at a time follow the placed path too: at the middle of the bend
  // the road runs towards local (-1, 0, 1).
  Vector3 dir = arc.transform().TransformDirection(glm::normalize(Vector3{-1, 0, 1}));
  EXPECT_LT(Vec3::Distance(arc.GetDirection(0.5f), dir), 1e-3f);
  // The rotation has to carry forward onto the path direction while leaving up upright, so that
  // something placed with it does not roll.
  Quaternion r = arc.GetRotation(0.5f);
  EXPECT_LT(Vec3::Distance(r * Vec3::forward, dir), 1e-3f);
  EXPECT_LT(Vec3::Distance(r * Vec3::up, Vec3::up), 1e-3f);
}

TEST_F(PathTest, EndRulesLoopReverseAndStop) {
  PathCurve& road = Straight();
  using E = EndOfPathInstruction;
  // On the 10 long road Loop wraps, so 12 gives 2 and -3 gives 7. Reverse repeats every 20: 12 is
  // 2 back from the end, at 8 and heading backwards, while 23 is 3 into the next forward pass.
  // Stop clamps to the ends and keeps the forward direction there. Exactly 20 under Reverse counts
  // as the start of a new forward pass, so the direction is +1.
  struct Case {
    float d;
    E end;
    float x, dirX;
  } cases[] = {
      {2.5f, E::Loop, 2.5f, 1}, {12, E::Loop, 2, 1},     {-3, E::Loop, 7, 1},  {12, E::Reverse, 8, -1},
      {23, E::Reverse, 3, 1},   {-3, E::Reverse, 3, -1}, {12, E::Stop, 10, 1}, {-3, E::Stop, 0, 1},
      {10, E::Stop, 10, 1},     {20, E::Reverse, 0, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "d " << c.d << " rule " << static_cast<int>(c.end));
    EXPECT_NEAR(road.GetPointAtDistance(c.d, c.end).x, c.x, 1e-3f);
    EXPECT_NEAR(road.GetDirectionAtDistance(c.d, c.end).x, c.dirX, 1e-3f);
    EXPECT_NEAR((road.GetRotationAtDistance(c.d, c.end) * Vec3::forward).x, c.dirX, 1e-3f);
    // Time is the normalised distance, under the same rules.
    EXPECT_NEAR(road.GetPointAtTime(c.d / 10, c.end).x, c.x, 1e-3f);
    EXPECT_NEAR(road.GetDirection(c.d / 10, c.end).x, c.dirX, 1e-3f);
    EXPECT_NEAR((road.GetRotation(c.d / 10, c.end) * Vec3::forward).x, c.dirX, 1e-3f);
  }
}

TEST_F(PathTest, PathsRebuildWhenTheirPointsChangeAndDegenerateOnesHoldStill) {
  PathCurve& road = Straight();
  EXPECT_NEAR(road.length(), 10.0f, 1e-3f);
  const uint64_t version = road.pointsVersion();
  // Setting points must raise the version and also renew the length, which was already read once
  // above; a length kept from the old points would still be 10.
  road.SetPoints({{0, 0, 0}, {0, 0, 1}, {0, 0, 3}, {0, 0, 4}});
  EXPECT_GT(road.pointsVersion(), version);
  EXPECT_NEAR(road.length(), 4.0f, 1e-3f);
  // A single point is a path of length zero: any distance gives that point and the closest time is
  // 0. With no points at all the position is the origin. Neither may divide by the zero length.
  road.SetPoints({{1, 2, 3}});
  EXPECT_EQ(road.length(), 0.0f);
  EXPECT_EQ(road.GetPointAtDistance(5), Vector3(1, 2, 3));
  EXPECT_EQ(road.GetClosestTimeOnPath({9, 9, 9}), 0.0f);
  road.SetPoints({});
  EXPECT_EQ(road.GetPointAtDistance(5, EndOfPathInstruction::Reverse), Vector3(0));
  // Trailing points short of a whole segment are left out.
  road.SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
  EXPECT_NEAR(road.length(), 3.0f, 1e-3f);
}

class FollowerTest : public PathTest {
 protected:
  // Puts a new walker in the active scene. It stays at the origin until the first frame, since
  // setting the fields here does not move it.
  PathFollower& Follower(PathCurve& path, float speed, EndOfPathInstruction end) {
    auto& f = engine.activeScene().CreateObject("Walker").AddComponent<PathFollower>();
    f.path = &path;
    f.speed = speed;
    f.endOfPathInstruction = end;
    return f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
};

TEST_F(FollowerTest, FollowerAdvancesAtItsSpeedWhileEnabled) {
  PathCurve& road = Straight();
  road.transform().SetPosition({0, 0, 5});
  PathFollower& f = Follower(road, 2, EndOfPathInstruction::Stop);
  Transform& t = f.transform();
  // Ten frames of 0.1 s at speed 2 cover 2 units. The road was moved to z = 5, so the walker's
  // world position carries that offset.
  Frames(10);
  EXPECT_NEAR(f.distanceTravelled, 2.0f, 1e-4f);
  EXPECT_LT(Vec3::Distance(t.position(), {2, 0, 5}), 1e-3f);
  EXPECT_LT(Vec3::Distance(t.forward(), {1, 0, 0}), 1e-3f);

  // Disabled, it stands still and keeps its distance; enabled again, it goes on from there.
  f.SetEnabled(false);
  // Moved away by hand while disabled, to show that the follower writes no transform in that
  // state. Once enabled, five more frames add 1 unit and put it back on the road at x = 3, because
  // its position comes from the travelled distance and not from where it stood.
  t.SetPosition({50, 0, 0});
  Frames(10);
  EXPECT_NEAR(f.distanceTravelled, 2.0f, 1e-4f);
  EXPECT_EQ(t.position(), Vector3(50, 0, 0));
  f.SetEnabled(true);
  Frames(5);
  EXPECT_LT(Vec3::Distance(t.position(), {3, 0, 5}), 1e-3f);

  // A hundred frames would add 20 units, but Stop holds the walker at the road's end, x = 10.
  Frames(100);
  EXPECT_LT(Vec3::Distance(t.position(), {10, 0, 5}), 1e-3f);

  // Without a path, or with a dead one, it does nothing.
  Destroy(road.gameObject());
  // The follower still refers to the destroyed path here, and has to notice that, leave the
  // transform alone and log no error.
  Frames(2);
  EXPECT_LT(Vec3::Distance(t.position(), {10, 0, 5}), 1e-3f);
  EXPECT_TRUE(errors.empty());
}

TEST_F(FollowerTest, FollowersLoopAroundAClosedRoad) {
  // A full circle of radius 10 made of four quarter arcs, ending on its first anchor.
  float k = 10 * kKappa;
  // Four segments sharing their anchors need 3 * 4 + 1 = 13 points; the last repeats the first so
  // that looping has no jump.
  PathCurve& ring = MakePath("Ring", {{10, 0, 0},
                                      {10, 0, k},
                                      {k, 0, 10},
                                      {0, 0, 10},
                                      {-k, 0, 10},
                                      {-10, 0, k},
                                      {-10, 0, 0},
                                      {-10, 0, -k},
                                      {-k, 0, -10},
                                      {0, 0, -10},
                                      {k, 0, -10},
                                      {10, 0, -k},
                                      {10, 0, 0}});
  float circumference = ring.length();
  EXPECT_NEAR(circumference, 20 * kPi, 0.05f);
  // At a quarter of the ring per second, 50 frames make 1.25 rounds. Loop drops the full round,
  // which leaves the walker a quarter of the way on at (0, 0, 10), where the circle heads towards
  // -X.
  PathFollower& f = Follower(ring, circumference / 4, EndOfPathInstruction::Loop);
  Frames(50);  // five seconds: once round and a quarter
  EXPECT_LT(Vec3::Distance(f.transform().position(), {0, 0, 10}), 0.01f);
  EXPECT_LT(Vec3::Distance(f.transform().forward(), {-1, 0, 0}), 0.01f);
}

TEST_F(FollowerTest, PathsAndFollowersAreAuthoredInScenes) {
  engine.SetActiveScene(SceneFromText(R"({"objects":[
    {"id":"road","name":"Road","transform":{"position":[0,0,5]},
     "components":[{"type":"PathCurve","points":[[0,0,0],[1,0,0],[9,0,0],[10,0,0]],"spacing":0.05}]},
    {"name":"Walker","components":[{"type":"PathFollower","path":"#road","speed":2,
                                    "endOfPathInstruction":"Reverse"}]}]})"));
  auto* f = engine.activeScene().Find("Walker")->GetComponent<PathFollower>();
  // The text names the path by object id, as "#road", and loading resolves it to the PathCurve on
  // that object.
  ASSERT_TRUE(f->path);
  EXPECT_EQ(f->path->spacing, 0.05f);
  // 60 frames of 0.1 s at speed 2 make 12.
  Frames(60);  // 12 along a 10 long road: 2 back from the end
  EXPECT_LT(Vec3::Distance(f->transform().position(), {8, 0, 5}), 1e-3f);

  // Loading is stricter than SetPoints: a point count that is not 3n + 1 is an error here, while
  // SetPoints accepts it and leaves the trailing points out.
  struct Case {
    const char* components;
    const char* message;
  } cases[] = {
      {R"([{"type":"PathCurve","points":[[0,0,0],[1,0,0],[2,0,0]]}])",
       "objects[0].components[0].points: expected 3n + 1 points (anchor, control, control, anchor, ...), got "
       "3"},
      {R"([{"type":"PathCurve","spacing":0}])",
       "objects[0].components[0].spacing: expected a spacing above 0"},
      {R"([{"type":"PathFollower","endOfPathInstruction":"Bounce"}])", "expected one of Loop, Reverse, Stop"},
  };
  for (auto& c : cases) {
    std::string err = SceneError(std::string(R"({"objects":[{"components":)") + c.components + "}]}");
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace
