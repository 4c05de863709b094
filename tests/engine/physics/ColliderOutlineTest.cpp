#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderOutline.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// A turned box: every segment joins two corners and runs along one of the box's own axes
// for its full length, and all twelve edges are there once.
TEST(ColliderOutlineTest, ABoxIsItsTwelveEdgesTurnedWithIt) {
  const Quaternion turn = glm::angleAxis(glm::radians(30.0f), Vec3::Normalized({1.0f, 2.0f, 0.5f}));
  const Vector3 center{3.0f, 1.0f, -2.0f}, half{1.0f, 0.5f, 2.0f};
  std::vector<Vector3> ends;
  ColliderOutline::Append(WorldShape::Box(center, turn, half), ends);
  ASSERT_EQ(ends.size(), 24u);
  int along[3] = {0, 0, 0};
  for (size_t i = 0; i < ends.size(); i += 2) {
    for (const Vector3& e : {ends[i], ends[i + 1]}) {
      const Vector3 local = glm::inverse(turn) * (e - center);
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(std::abs(local[k]), half[k], 1e-4f);
    }
    const Vector3 d = glm::inverse(turn) * (ends[i + 1] - ends[i]);
    for (int k = 0; k < 3; ++k)
      if (std::abs(d[k]) > 1e-3f) {
        EXPECT_NEAR(std::abs(d[k]), 2.0f * half[k], 1e-4f);
        ++along[k];
      }
  }
  EXPECT_EQ(along[0], 4);
  EXPECT_EQ(along[1], 4);
  EXPECT_EQ(along[2], 4);
}

TEST(ColliderOutlineTest, ASphereIsThreeClosedCirclesOnItsSurface) {
  const Vector3 center{-1.0f, 2.0f, 5.0f};
  std::vector<Vector3> ends;
  ColliderOutline::Append(WorldShape::Sphere(center, 2.5f), ends);
  ASSERT_EQ(ends.size(), 3u * ColliderOutline::kCircleSegments * 2u);
  for (const Vector3& e : ends) EXPECT_NEAR(glm::length(e - center), 2.5f, 1e-4f);
  // Each circle ends where it began.
  for (size_t c = 0; c < 3; ++c) {
    const size_t first = c * ColliderOutline::kCircleSegments * 2;
    const size_t last = first + ColliderOutline::kCircleSegments * 2 - 1;
    EXPECT_LT(glm::length(ends[first] - ends[last]), 1e-4f);
  }
}

// The outline is where the physics sees the collider (centre, scale and parent included), and
// a disabled collider or an inactive object shows none.
TEST(ColliderOutlineTest, ASceneShowsOnlyLiveCollidersWhereThePhysicsHasThem) {
  Engine engine{1.0f / 60.0f, 1};
  Scene& scene = engine.activeScene();
  GameObject& parent = scene.CreateObject("Parent");
  parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
  parent.transform().SetLocalScale(Vector3{2.0f});
  GameObject& ball = scene.CreateObject("Ball");
  ball.transform().SetParent(&parent.transform(), false);
  auto& sphere = ball.AddComponent<SphereCollider>();
  sphere.SetRadius(0.5f);
  GameObject& off = scene.CreateObject("Off");
  off.AddComponent<BoxCollider>().SetEnabled(false);
  GameObject& hidden = scene.CreateObject("Hidden");
  hidden.AddComponent<BoxCollider>();
  hidden.SetActive(false);

  std::vector<Vector3> ends;
  ColliderOutline::AppendScene(scene, ends);
  ASSERT_EQ(ends.size(), 3u * ColliderOutline::kCircleSegments * 2u) << "only the ball";
  const WorldShape shape = sphere.worldShape();
  for (const Vector3& e : ends) EXPECT_NEAR(glm::length(e - shape.center), shape.radius, 1e-4f);
  EXPECT_NEAR(shape.radius, 1.0f, 1e-5f);
  EXPECT_NEAR(shape.center.x, 10.0f, 1e-5f);
}

}  // namespace
