/*
 * Checks the pixel-to-clip matrix, the corners of billboards and plane rects, and the choice of
 * nearest lights against values worked out by hand. Most cases call a RenderMath function and
 * compare its result directly. The billboard case instead sends the corners through a real camera,
 * so it needs an engine, a screen size and a turned camera before it can measure anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderMath.h"

using namespace engine;

namespace {

TEST(RenderMathTest, PixelRectsMapOntoTheWholeClipSquare) {
  const Vector2 screen{720.0f, 1280.0f};
  // Pixel y grows in the same direction as clip y, so nothing is flipped. Each axis is pixel /
  // size * 2 - 1: (180, 960) on 720 by 1280 gives 0.25 * 2 - 1 = -0.5 and 0.75 * 2 - 1 = 0.5.
  Matrix4 m = RenderMath::PixelToClip(screen);
  struct Case {
    Vector2 pixel, ndc;
  } cases[] = {
      {{0, 0}, {-1, -1}},   {{720, 1280}, {1, 1}},       {{360, 640}, {0, 0}},
      {{0, 1280}, {-1, 1}}, {{180, 960}, {-0.5f, 0.5f}},
  };
  for (auto& c : cases) {
    Vector4 viaMatrix = m * Vector4(c.pixel, 0.0f, 1.0f);
    EXPECT_NEAR(viaMatrix.x / viaMatrix.w, c.ndc.x, 1e-6f);
    EXPECT_NEAR(viaMatrix.y / viaMatrix.w, c.ndc.y, 1e-6f);
  }
}

// A billboard must look like an upright, unskewed rectangle from the camera, whichever way
// the camera is turned, with its pivot where the object is.
TEST(RenderMathTest, BillboardsFaceTheCameraUpright) {
  Engine engine{1.0f / 60.0f, 1};
  Screen::ResetSize();
  Camera& cam = engine.activeScene().CreateObject("Cam").AddComponent<Camera>();
  cam.transform().SetPosition({2.0f, 8.0f, -6.0f});
  cam.transform().SetEulerAngles({40.0f, -25.0f, 0.0f});
  // Ten units ahead keeps every corner in front of the camera, and the small offset takes the
  // point off the view axis.
  Vector3 at = cam.transform().position() + cam.transform().forward() * 10.0f + Vector3(0.5f, 0.2f, 0.0f);
  for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0.5f, 0.0f}, Vector2{0.0f, 1.0f}}) {
    auto c = RenderMath::BillboardCorners(at, {2.0f, 1.0f}, pivot, cam.transform().rotation());
    Vector3 s[4];
    for (int i = 0; i < 4; ++i) s[i] = cam.WorldToScreenPoint(c[static_cast<size_t>(i)]);
    EXPECT_NEAR(s[0].y, s[1].y, 0.01f) << "bottom edge level";
    EXPECT_NEAR(s[2].y, s[3].y, 0.01f) << "top edge level";
    EXPECT_NEAR(s[0].x, s[3].x, 0.01f) << "left edge upright";
    EXPECT_NEAR(s[1].x, s[2].x, 0.01f) << "right edge upright";
    EXPECT_GT(s[1].x, s[0].x);
    EXPECT_GT(s[3].y, s[0].y);
    EXPECT_NEAR(s[1].x - s[0].x, 2.0f * (s[3].y - s[0].y), 0.05f) << "2:1 as authored";
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(s[i].z, s[0].z, 1e-3f) << "all corners at one depth";
    // Corners run bottom left, bottom right, top right, top left, so c[1] - c[0] is the width and
    // c[3] - c[0] the height. Walking the pivot's share of both must land on the position.
    Vector3 p = c[0] + (c[1] - c[0]) * pivot.x + (c[3] - c[0]) * pivot.y;
    EXPECT_NEAR(glm::distance(p, at), 0.0f, 1e-4f) << "pivot on the position";
  }
}

TEST(RenderMathTest, PlaneRectsFollowTheirTransform) {
  // The scale applies before the move, so corner x is -50 * 0.01 + 1 = 0.5 and the far y is 20 *
  // 0.01 + 2 = 2.2.
  Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(1, 2, 3)) * glm::scale(Matrix4(1.0f), Vector3(0.01f));
  auto c = RenderMath::PlaneRectCorners({-50.0f, 0.0f}, {50.0f, 20.0f}, m);
  EXPECT_NEAR(glm::distance(c[0], Vector3(0.5f, 2.0f, 3.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(c[2], Vector3(1.5f, 2.2f, 3.0f)), 0.0f, 1e-5f);
}

}  // namespace

TEST(RenderMathTest, NearestLightsPicksThoseReachingTheFocusFirst) {
  const std::vector<RenderMath::LightSphere> lights = {
      {{30.0f, 0.0f, 0.0f}, 5.0f},   // 0: far, gap 25
      {{4.0f, 0.0f, 0.0f}, 7.0f},    // 1: reaches the focus, 4 away
      {{0.0f, 0.0f, 0.0f}, 0.0f},    // 2: no range, never drawn
      {{-2.0f, 0.0f, 0.0f}, 7.0f},   // 3: reaches the focus, 2 away
      {{0.0f, 0.0f, 20.0f}, 10.0f},  // 4: gap 10
      {{0.0f, 0.0f, -12.0f}, 2.0f},  // 5: gap 10 too, but nearer: before 4
  };
  // Light 3 at distance 2 comes before 1 at distance 4, then 5 and 4, whose gaps tie at 12 - 2 and
  // 20 - 10, then 0. A max of 10 still gives five, because light 2 is left out.
  const struct {
    size_t max;
    std::vector<size_t> picked;
  } cases[] = {{0, {}}, {1, {3}}, {4, {3, 1, 5, 4}}, {10, {3, 1, 5, 4, 0}}};
  for (const auto& c : cases)
    EXPECT_EQ(RenderMath::NearestLights(lights, {0.0f, 0.0f, 0.0f}, c.max), c.picked) << c.max;
}
