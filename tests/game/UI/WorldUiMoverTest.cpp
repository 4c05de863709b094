/*
 * Checks the bars that float over world objects: they leave their own small canvas for a shared
 * one, follow their target, face the camera, keep a bounded size on screen and fade while over the
 * player. Build makes a whole scene with two targets and their movers and runs one frame. The
 * tests then move targets, camera or player, run more frames and read the result. The second bar
 * often serves as the control that must stay unaffected.
 */
#include <cmath>
#include <functional>

#include "Scripts/GameManager.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "Scripts/UI/WorldCanvas.h"
#include "Scripts/UI/WorldUiMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace {

/// A shared world canvas, a camera, and two targets each with a bar authored in its own
/// small canvas 2 units above it.
class WorldUiMoverTest : public GameFixture {
 protected:
  // Can be called again within one test: the old lists are cleared and a new scene replaces the
  // previous one, so pointers taken before a second call must not be used. The optional callback
  // sets up each mover before the scene becomes active and its first frame runs.
  void Build(float followSpeed, const std::function<void(WorldUiMover&)>& configure = {}) {
    targets.clear();
    ownCanvases.clear();
    movers.clear();
    auto scene = std::make_unique<engine::Scene>("Level 1");
    scene->SetLoading(true);
    auto& s = *scene;
    s.CreateObject("GameManager").AddComponent<GameManager>();
    auto& refs = s.CreateObject("References").AddComponent<ReferencesRegistrator>();
    player = &s.CreateObject("Player");
    player->SetTag("Player");
    // Far from both targets, so no bar is over the character until a test moves the player there.
    player->transform().SetPosition({0, 0, -30});
    auto& cam = s.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    cam.transform().SetPosition({0, 10, -10});
    // From (0, 10, -10), a 45 degree downward view looks straight at the origin, where the first
    // target stands.
    cam.transform().SetEulerAngles({45, 0, 0});
    camera = &cam.transform();
    auto& shared = s.CreateObject("WorldCanvas");
    shared.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
    world = &shared.AddComponent<WorldCanvas>();
    refs._links = {world};
    for (int i = 0; i < 2; ++i) {
      auto& target = s.CreateObject("Target");
      target.transform().SetPosition({static_cast<float>(i) * 5.0f, 0, 0});
      targets.push_back(&target.transform());
      auto& own = s.CreateObject("OwnCanvas", &target.transform());
      own.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
      ownCanvases.emplace_back(&own);
      auto& bar = s.CreateObject("Bar", &own.transform());
      bar.transform().SetLocalPosition({0, 200, 0});  // 2 units up, under the canvas scale
      // At this scale the bar's 200 units of height above the target become 2 world units, and its
      // 200 by 40 size becomes 2 by 0.4.
      own.transform().SetLocalScale(engine::Vector3{0.01f});
      bar.AddComponent<engine::RectTransform>().sizeDelta = {200.0f, 40.0f};
      auto& mover = bar.AddComponent<WorldUiMover>();
      mover._target.Reset(&target.transform());
      mover._followSpeed = followSpeed;
      if (configure) configure(mover);
      movers.emplace_back(&mover);
    }
    engine.SetActiveScene(std::move(scene));
    engine.Frame();
  }
  engine::Vector3 Pos(int i) { return movers[static_cast<size_t>(i)]->transform().position(); }

  /// The element's height on screen, in pixels.
  float PixelHeight(int i) {
    const engine::Transform& t = movers[static_cast<size_t>(i)]->transform();
    // 20 is half the bar's authored height of 40. The world scale is included because the mover
    // may resize the bar to keep its height on screen.
    const engine::Vector3 half = t.up() * (20.0f * t.lossyScale().y);
    const engine::Camera& eye = *engine::Camera::main();
    return std::abs(eye.WorldToScreenPoint(t.position() + half).y -
                    eye.WorldToScreenPoint(t.position() - half).y);
  }

  engine::GameObject* player = nullptr;
  WorldCanvas* world = nullptr;
  engine::Transform* camera = nullptr;
  std::vector<engine::Transform*> targets;
  // Held as Ref rather than as plain pointers, because the tests ask whether these objects still
  // exist after they may have been destroyed.
  std::vector<engine::Ref<engine::GameObject>> ownCanvases;
  std::vector<engine::Ref<WorldUiMover>> movers;
};

TEST_F(WorldUiMoverTest, ElementsMoveIntoTheSharedCanvasKeepingTheirPlace) {
  Build(60.0f);
  engine.Frame();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(movers[i]->transform().parent(), &world->transform());
    EXPECT_FALSE(ownCanvases[i]) << "the authoring canvas is removed";
    // The position must survive the change of parent: x stays 0 or 5 and y stays 2, although the
    // bar has left the scaled canvas that gave it that height.
    EXPECT_NEAR(Pos(i).x, static_cast<float>(i) * 5.0f, 1e-4f);
    EXPECT_NEAR(Pos(i).y, 2.0f, 1e-4f);
  }
  // Its readable (back) face turned to the camera: forward along the view, upright with it,
  // so the counters read left to right rather than mirrored.
  const engine::Vector3 f = movers[0]->transform().forward();
  const engine::Vector3 view = camera->forward();
  EXPECT_NEAR(f.x, view.x, 1e-4f);
  EXPECT_NEAR(f.y, view.y, 1e-4f);
  EXPECT_NEAR(f.z, view.z, 1e-4f);
  const engine::Vector3 right = movers[0]->transform().right();
  const engine::Vector3 cameraRight = camera->right();
  EXPECT_GT(right.x * cameraRight.x + right.y * cameraRight.y + right.z * cameraRight.z, 0.99f)
      << "the element's +X, where text runs, points to the camera's right";
}

TEST_F(WorldUiMoverTest, FollowsAtItsSpeedAndGoesWithItsTarget) {
  Build(60.0f);  // speed × frame time = 1: glued to the target
  targets[0]->SetPosition({0, 0, 3});
  engine.Frame();
  EXPECT_NEAR(Pos(0).z, 3.0f, 1e-4f);

  Build(6.0f);  // a tenth of the gap each frame
  targets[0]->SetPosition({0, 0, 10});
  engine.Frame();
  // Speed 6 times 1/60 s closes 0.1 of the gap: from 0 towards 10 gives 1. The next frame closes a
  // tenth of the remaining 9, which gives 1.9.
  EXPECT_NEAR(Pos(0).z, 1.0f, 1e-3f);
  engine.Frame();
  EXPECT_NEAR(Pos(0).z, 1.9f, 1e-3f);

  engine::Destroy(targets[0]->gameObject());
  engine.Frame();  // the target goes at the end of this frame
  engine.Frame();
  EXPECT_FALSE(movers[0]) << "an element removes itself once its target is gone";
  EXPECT_TRUE(movers[1]);
  // Following is turned off before the target is destroyed, so that this mover has no reason to
  // remove itself.
  movers[1]->_moveToTarget = false;
  engine::Destroy(targets[1]->gameObject());
  engine.RunFor(0.1);
  EXPECT_TRUE(movers[1]) << "one that does not follow stays where it was";
}

TEST_F(WorldUiMoverTest, ASteadySizeOnScreenAndAFadeWhileOverTheCharacter) {
  engine::Screen::SetSize(720, 1280);
  // Reference pixels 30 to 48 on a 720x1280 screen: two thirds of that, 20 to 32.
  Build(60.0f, [](WorldUiMover& m) {
    m._minPixelHeight = 30.0f;
    m._maxPixelHeight = 48.0f;
    m._fadeOverCharacter = true;
  });
  // Without limits the height on screen would shrink with distance, twentyfold from 4 to 80, so
  // near and far views have to meet the upper and the lower bound.
  for (float distance : {4.0f, 12.0f, 30.0f, 80.0f}) {
    SCOPED_TRACE(distance);
    // Backs the camera away from the bar's place at (0, 2, 0) along its own view direction, so the
    // bar stays in the middle of the screen at exactly this distance.
    camera->SetPosition(engine::Vector3{0, 2, 0} - camera->forward() * distance);
    engine.Frame();
    EXPECT_GE(PixelHeight(0), 20.0f - 0.5f);
    EXPECT_LE(PixelHeight(0), 32.0f + 0.5f);
  }
  // Back to the starting view, with half a second for the fade to settle before the clear value is
  // read.
  camera->SetPosition({0, 10, -10});
  engine.RunFor(0.5);
  auto* group = movers[0]->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  player->transform().SetPosition({0, 1, 0});  // the bar is right over its chest
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(group->alpha, movers[0]->_overCharacterAlpha);
  // The second bar is 5 units to the side, so the fade must be decided for each bar, not for all
  // at once.
  EXPECT_FLOAT_EQ(movers[1]->GetComponent<engine::CanvasGroup>()->alpha, 1.0f) << "the other bar is clear";
  player->transform().SetPosition({0, 0, -30});
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  // The base fixture does not restore the screen size, so the test has to.
  engine::Screen::ResetSize();
}

}  // namespace
