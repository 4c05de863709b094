/*
 * Checks which camera counts as the main one as cameras are tagged, disabled, deactivated and
 * destroyed, and how a camera maps world points to pixels and back. No frame is run: the tests
 * change components directly and ask again at once, so answers must be current without an engine
 * step. The projection tests work in the default portrait size of 1080 x 1920.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/state/RunState.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  Camera& Add(const std::string& name, const std::string& tag = "Untagged") {
    GameObject& go = engine.activeScene().CreateObject(name);
    go.SetTag(tag);
    return go.AddComponent<Camera>();
  }
  // Declared before engine, so it is constructed first and destroyed last.
  engine::RunState::Fresh fresh;
  Engine engine{1.0f / 60.0f, 1};
};

TEST_F(CameraTest, MainPrefersTheTaggedEnabledActiveCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& plain = Add("Plain");
  EXPECT_EQ(Camera::main(), &plain) << "an untagged camera serves when nothing is tagged";
  Camera& tagged = Add("Main", "MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &plain);
  tagged.SetEnabled(true);
  tagged.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &plain);
  plain.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // The answer is kept between calls: every change that could alter it must show at once.
  plain.gameObject().SetActive(true);
  tagged.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.gameObject().SetTag("Untagged");
  EXPECT_EQ(Camera::main(), &plain);
  DestroyImmediate(plain.gameObject());
  // This camera lost its tag above, so it is found here only as the untagged fallback, once the
  // other one is gone.
  EXPECT_EQ(Camera::main(), &tagged);
}

TEST_F(CameraTest, MainSeesCamerasThatSurviveSceneLoads) {
  Camera& kept = Add("Kept", "MainCamera");
  engine.DontDestroyOnLoad(kept.gameObject());
  EXPECT_EQ(Camera::main(), &kept);
}

TEST_F(CameraTest, PixelSizeIsPortraitPhoneUntilTheWindowSetsIt) {
  Camera& c = Add("C");
  EXPECT_EQ(c.pixelWidth(), 1080);
  EXPECT_EQ(c.pixelHeight(), 1920);
  Screen::SetSize(720, 1280);
  EXPECT_EQ(c.pixelWidth(), 720);
  EXPECT_FLOAT_EQ(c.aspect(), 720.0f / 1280.0f);
}

// The world is left-handed: from a camera looking along +Z, +X is to the right of the screen
// and +Y up. A point on the edge of the vertical field of view lands on the screen's edge.
TEST_F(CameraTest, WorldPointsProjectToPixels) {
  Camera& c = Add("C");
  // At 90 degrees the visible half height equals the depth, since tan 45 = 1. At depth 10 the top
  // edge is y = 10 and the right edge x = 10 * aspect. At depth 20 the same y = 10 is only half
  // way up from the centre, which gives h * 0.75.
  c.fieldOfView = 90.0f;
  c.transform().SetPosition({0.0f, 0.0f, -10.0f});
  const float w = 1080.0f, h = 1920.0f, aspect = w / h;
  struct Case {
    const char* what;
    Vector3 world;
    // x and y are pixels from the lower left, while z is the distance along the view direction in
    // world units, negative behind the camera.
    Vector3 screen;
  } cases[] = {
      {"ahead", {0, 0, 0}, {w / 2, h / 2, 10}},
      {"top edge", {0, 10, 0}, {w / 2, h, 10}},
      {"right edge", {10 * aspect, 0, 0}, {w, h / 2, 10}},
      {"left half way", {-5 * aspect, 0, 0}, {w / 4, h / 2, 10}},
      {"farther is closer to the centre", {0, 10, 10}, {w / 2, h * 0.75f, 20}},
      {"behind", {0, 0, -15}, {w / 2, h / 2, -5}},
  };
  for (auto& k : cases) {
    Vector3 s = c.WorldToScreenPoint(k.world);
    EXPECT_NEAR(s.x, k.screen.x, 0.05f) << k.what;
    EXPECT_NEAR(s.y, k.screen.y, 0.05f) << k.what;
    EXPECT_NEAR(s.z, k.screen.z, 1e-4f) << k.what;
  }
}

TEST_F(CameraTest, TurnedCameraProjectsWhatItFaces) {
  Camera& c = Add("C");
  c.transform().SetPosition({1.0f, 2.0f, 3.0f});
  c.transform().SetEulerAngles({30.0f, 90.0f, 0.0f});  // looking down and towards +X
  // A point straight ahead must land in the middle of the screen whatever the turn, with its
  // distance of 7 as the depth.
  Vector3 ahead = c.transform().position() + c.transform().forward() * 7.0f;
  Vector3 s = c.WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 540.0f, 0.05f);
  EXPECT_NEAR(s.y, 960.0f, 0.05f);
  EXPECT_NEAR(s.z, 7.0f, 1e-4f);
  Vector3 right = ahead + c.transform().right();
  EXPECT_GT(c.WorldToScreenPoint(right).x, 540.0f);

  // The round trip works because the screen point carries its depth in z; the pixel alone would
  // fix only a ray. The three points lie in front of the camera at different depths and off its
  // axis.
  for (Vector3 p : {Vector3{4, 0, 2}, Vector3{9, -1, 6}, Vector3{3, 1.5f, 3.5f}}) {
    Vector3 back = c.ScreenToWorldPoint(c.WorldToScreenPoint(p));
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
  }
}

}  // namespace
