/*
 * Checks how the follow camera takes its offset, leads sideways with the joystick and eases
 * towards its goal. The setup places the camera as a child of the character, and Begin starts the
 * world, after which the camera is on its own. Tests then move the character or push the joystick,
 * run frames and compare world positions.
 */
#include "engine/core/Engine.h"
#include "game/Gameplay/HarvestWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

/// A camera authored under the character; the character is held still so that only the
/// joystick's lead moves the camera.
class CameraFollowTest : public HarvestWorld {
 protected:
  void SetUp() override {
    HarvestWorld::SetUp();
    characterObject->transform().SetPosition(Vector3{4, 0, 2});
    camera = &scene->CreateObject("Camera", &characterObject->transform());
    camera->transform().SetLocalPosition(Vector3{0, 10, -8});
    follow = &camera->AddComponent<CameraFollow>();
    follow->_target.Reset(&characterObject->transform());
    follow->_characterConfig.Reset(characterConfig.get());
    character->canMove = false;
  }
  Vector3 at() const { return camera->transform().position(); }
  engine::GameObject* camera = nullptr;
  CameraFollow* follow = nullptr;
};

// The child sits at (4,0,2) + (0,10,-8) = (4,10,-6) and must keep that place when it loses its
// parent.
TEST_F(CameraFollowTest, OffsetComesFromTheAuthoredPlacementAndTheCameraDetaches) {
  Begin();
  EXPECT_EQ(follow->offset(), Vector3(0, 10, -8));
  EXPECT_EQ(camera->transform().parent(), nullptr);
  EXPECT_EQ(at(), Vector3(4, 10, -6));
  characterObject->transform().SetPosition(Vector3{4, 0, 12});
  EXPECT_EQ(at(), Vector3(4, 10, -6));  // no longer carried along
}

TEST_F(CameraFollowTest, SidewaysLeadFollowsTheJoystickXOnly) {
  characterConfig->cameraFollowSpeed = 1000.0f;  // t clamps to 1: the camera lands on its goal
  Begin();
  struct Case {
    Vector2 d;
    // The lead is 2 units at full sideways push, so 0.6 gives 1.2, and the forward part of 0.8
    // adds nothing.
    float leadX;
  } cases[] = {{{1, 0}, 2.0f}, {{-1, 0}, -2.0f}, {{0, 1}, 0.0f}, {{0, -1}, 0.0f}, {{0.6f, 0.8f}, 1.2f}};
  for (const Case& c : cases) {
    Push(c.d);
    engine.Frame();
    EXPECT_NEAR(at().x, 4.0f + c.leadX, 1e-5f) << c.d.x << "," << c.d.y;
    EXPECT_NEAR(at().y, 10.0f, 1e-5f);
    EXPECT_NEAR(at().z, -6.0f, 1e-5f);
  }
}

TEST_F(CameraFollowTest, EasingClosesAFractionOfTheGapAndNeverOvershoots) {
  Begin();
  const engine::Quaternion rotation = camera->transform().rotation();
  characterObject->transform().SetPosition(Vector3{4, 0, 14});  // gap of 12 along Z
  engine.Frame();
  // The goal is 14 - 8 = 6, and one frame covers 5/60 of the gap of 12, which is 1 unit: from -6
  // to -5.
  EXPECT_NEAR(at().z, -6.0f + 12.0f * (5.0f / 60.0f), 1e-4f);
  engine.SetDeltaTime(1.0f);  // t = 5, clamped to 1
  engine.Frame();
  EXPECT_NEAR(at().z, 6.0f, 1e-5f);
  // Another long frame at the goal must leave the camera where it is.
  engine.Frame();
  EXPECT_NEAR(at().z, 6.0f, 1e-5f);
  EXPECT_EQ(camera->transform().rotation(), rotation);
}

}  // namespace
