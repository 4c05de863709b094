#include "Scripts/GameManager.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "Scripts/UI/WorldCanvas.h"
#include "Scripts/UI/WorldUiMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/GameFixture.h"

namespace {

/// A shared world canvas, a camera, and two targets each with a bar authored in its own
/// small canvas 2 units above it.
class WorldUiMoverTest : public GameFixture {
 protected:
  void Build(float followSpeed) {
    targets.clear();
    ownCanvases.clear();
    movers.clear();
    auto scene = std::make_unique<engine::Scene>("Level 1");
    scene->SetLoading(true);
    auto& s = *scene;
    s.CreateObject("GameManager").AddComponent<GameManager>();
    auto& refs = s.CreateObject("References").AddComponent<ReferencesRegistrator>();
    auto& cam = s.CreateObject("Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>();
    cam.transform().SetPosition({0, 10, -10});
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
      bar.transform().SetLocalPosition({0, 2, 0});
      auto& mover = bar.AddComponent<WorldUiMover>();
      mover._target.Reset(&target.transform());
      mover._followSpeed = followSpeed;
      movers.emplace_back(&mover);
    }
    engine.SetActiveScene(std::move(scene));
    engine.Frame();
  }
  engine::Vector3 Pos(int i) { return movers[static_cast<size_t>(i)]->transform().position(); }

  WorldCanvas* world = nullptr;
  engine::Transform* camera = nullptr;
  std::vector<engine::Transform*> targets;
  std::vector<engine::Ref<engine::GameObject>> ownCanvases;
  std::vector<engine::Ref<WorldUiMover>> movers;
};

TEST_F(WorldUiMoverTest, ElementsMoveIntoTheSharedCanvasKeepingTheirPlace) {
  Build(60.0f);
  engine.Frame();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(movers[i]->transform().parent(), &world->transform());
    EXPECT_FALSE(ownCanvases[i]) << "the authoring canvas is removed";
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
  EXPECT_NEAR(Pos(0).z, 1.0f, 1e-3f);
  engine.Frame();
  EXPECT_NEAR(Pos(0).z, 1.9f, 1e-3f);

  engine::Destroy(targets[0]->gameObject());
  engine.Frame();  // the target goes at the end of this frame
  engine.Frame();
  EXPECT_FALSE(movers[0]) << "an element removes itself once its target is gone";
  EXPECT_TRUE(movers[1]);
  movers[1]->_moveToTarget = false;
  engine::Destroy(targets[1]->gameObject());
  engine.RunFor(0.1);
  EXPECT_TRUE(movers[1]) << "one that does not follow stays where it was";
}

}  // namespace
