/*
 * Checks how the character walks, turns and harvests in the small world built by HarvestWorld. A
 * test places points, calls Begin(), pushes the scripted joystick and steps whole frames, then
 * reads the position, the animator's trigger log and the hit points left on the points. Timing
 * rests on 60 frames per second, with Begin() itself running frame 1. Standing still within reach
 * of a point starts the harvest, and moving ends it, so several tests steer the harvest through
 * isMoving() and canMove.
 */
#include <algorithm>

#include "engine/core/Engine.h"
#include "game/Gameplay/HarvestWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class CharacterTest : public HarvestWorld {
 protected:
  // The log keeps repeats, so a trigger fired six times counts as six.
  int Fired(const std::string& trigger) const {
    auto& log = animator->firedTriggers();
    return static_cast<int>(std::count(log.begin(), log.end(), trigger));
  }
  Vector3 position() const { return characterObject->transform().position(); }
  float Heading() const { return characterObject->transform().eulerAngles().y; }
  /// Gets the character moving for one frame, then freezes it there.
  void FreezeMoving() {
    // One frame has to see the push before canMove goes off: isMoving() then keeps its last value,
    // true, which holds back harvesting. The step taken is 0.1 along Z. Releasing the stick makes
    // the character stand once canMove returns.
    Push({0, 1});
    engine.Frame();
    character->canMove = false;
    Push({0, 0});
  }
};

TEST_F(CharacterTest, JoystickThresholdTable) {
  Begin();
  struct Case {
    Vector2 d;
    bool moving;
    float heading;  // after one frame, from facing +Z
  } cases[] = {
      {{0.1f, 0.0f}, false, 0.0f},  // exactly the threshold: standing, but it still creeps
      {{0.0f, 0.05f}, false, 0.0f},  {{0.0f, 0.5f}, true, 0.0f},  // already facing the way
      {{1.0f, 0.0f}, true, 6.0f},                                 // 360 degrees per second, one frame
      {{-0.6f, 0.0f}, true, 354.0f},
  };
  for (const Case& c : cases) {
    // Back to the start for each case, since a step moves the character and may turn it.
    characterObject->transform().SetPosition(Vector3{0});
    characterObject->transform().SetRotation(engine::Quat::identity);
    Push(c.d);
    engine.Frame();
    // Speed 6 over one frame gives 0.1 at full tilt, scaled by the stick. This holds below the
    // threshold too: a push of 0.1 moves the character 0.01 although it counts as standing.
    const Vector3 expected = Vector3{c.d.x, 0, c.d.y} * (6.0f / 60.0f);
    EXPECT_NEAR(position().x, expected.x, 1e-5f) << c.d.x << "," << c.d.y;
    EXPECT_NEAR(position().z, expected.z, 1e-5f) << c.d.x << "," << c.d.y;
    EXPECT_EQ(character->isMoving(), c.moving) << c.d.x << "," << c.d.y;
    EXPECT_EQ(animator->GetBool("isRunning"), c.moving) << c.d.x << "," << c.d.y;
    EXPECT_NEAR(Heading(), c.heading, 1e-3f) << c.d.x << "," << c.d.y;
  }
}

TEST_F(CharacterTest, TurningNeverOvershoots) {
  Begin();
  Push({1, 0});
  // A quarter turn at 360 degrees per second takes 0.25 s, so an overshoot would have the rest of
  // the second to show.
  engine.RunFor(1.0);
  EXPECT_NEAR(Heading(), 90.0f, 1e-3f);
}

TEST_F(CharacterTest, WithoutCanMoveTheCharacterIgnoresTheJoystick) {
  Begin();
  FreezeMoving();
  const Vector3 at = position();
  Push({1, 0});
  engine.RunFor(0.5);
  EXPECT_EQ(position(), at);
  EXPECT_NEAR(Heading(), 0.0f, 1e-3f);
  EXPECT_TRUE(character->isMoving());  // the last value stays

  // Frozen while moving: a point in reach is not harvested.
  AddPoint(ResourceType::Wood, Vector3{1.2f, 0, at.z});
  // Begin() has already filled the registry, so this point is initialised by hand. At 1.2 it is
  // within reach, 0.5 for the trigger plus 1.0 for the point, so distance is not what prevents the
  // harvest.
  points.back()->Init(1.0f);
  engine.RunFor(1.0);
  EXPECT_FALSE(character->isAttack());
  EXPECT_EQ(points.back()->partsHp()[0], 20);
}

TEST_F(CharacterTest, FrozenWhileStandingTheCharacterStillHarvests) {
  ResourcePoint& p = AddPoint(ResourceType::Wood, Vector3{1.2f, 0, 0});
  Begin();
  character->canMove = false;
  // isMoving() was false when canMove went off, so the harvest goes on: 0.6 s covers the strike at
  // 0.5 s, and 20 - 10 leaves 10.
  engine.RunFor(0.6);
  EXPECT_EQ(p.partsHp()[0], 10);
}

TEST_F(CharacterTest, StopSwitchesTheRunAnimationOffOnly) {
  Begin();
  Push({0, 1});
  engine.Frame();
  ASSERT_TRUE(animator->GetBool("isRunning"));
  character->Stop();
  EXPECT_FALSE(animator->GetBool("isRunning"));
  EXPECT_TRUE(character->isMoving());
}

TEST_F(CharacterTest, StandingNextToAPointStrikesEveryHalfSecond) {
  ResourcePoint& p = AddPoint(ResourceType::Wood, Vector3{1.2f, 0, 0});
  Begin();
  // The point was reached in the first frame; the attack starts at once.
  EXPECT_TRUE(character->isAttack());
  EXPECT_EQ(Fired("attackAxe"), 1);
  EXPECT_TRUE(axeModel->activeSelf());
  std::vector<uint64_t> strikes;
  // Joins the finished parts and the current part's hit points in one number that changes with
  // each strike: 20, 10, 120, 110, 220, 210, 300.
  int last = p.partsHp()[0] + p.hitsTaken() * 100;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    engine.Frame();
    // After the last part hitsTaken() equals maxHits(), and using it as an index would read past
    // the end of partsHp().
    int now = (p.hitsTaken() < p.maxHits() ? p.partsHp()[static_cast<size_t>(p.hitsTaken())] : 0) +
              p.hitsTaken() * 100;
    if (now != last) strikes.push_back(engine.frameCount());
    last = now;
  }
  // 20 hit points, 10 per strike, three parts: six strikes, 30 frames (0.5 s) apart, the first
  // 0.5 s after the first frame.
  ASSERT_EQ(strikes.size(), 6u);
  // Begin() ran frame 1, so the strikes fall on frames 31, 61 and so on up to 181.
  for (size_t i = 0; i < strikes.size(); ++i) EXPECT_EQ(strikes[i], 1 + 30 * (i + 1)) << i;
  // The trigger fires as a swing begins: once at the start and once after each of the first five
  // strikes. The sixth leads to idle instead.
  EXPECT_EQ(Fired("attackAxe"), 6);
  EXPECT_EQ(attackFx->playCount(), 6);
  EXPECT_EQ(Fired("idle"), 1);
  EXPECT_FALSE(character->isAttack());
  EXPECT_FALSE(axeModel->activeSelf());
  EXPECT_TRUE(character->collidingResources().empty());
  EXPECT_FALSE(animator->GetBool("isRunning"));
}

TEST_F(CharacterTest, WalkingOffInterruptsTheStrike) {
  ResourcePoint& p = AddPoint(ResourceType::Stone, Vector3{1.2f, 0, 0});
  Begin();
  EXPECT_TRUE(pickaxeModel->activeSelf());
  engine.RunFor(0.3);
  // Played by hand because 0.3 s is before the first strike; otherwise there would be no effect
  // for the interruption to stop.
  attackFx->Play();
  Push({-1, 0});
  engine.Frame();
  EXPECT_FALSE(character->isAttack());
  EXPECT_FALSE(pickaxeModel->activeSelf());
  EXPECT_FALSE(attackFx->isPlaying());
  EXPECT_EQ(Fired("idle"), 0);
  EXPECT_FALSE(character->IsRoutineRunning(Character::kHarvestRoutine));
  engine.RunFor(1.0);
  EXPECT_EQ(p.partsHp()[0], 20);
}

TEST_F(CharacterTest, TheLastPointReachedPicksTheToolForAll) {
  ResourcePoint& wood = AddPoint(ResourceType::Wood, Vector3{30, 0, 0});
  ResourcePoint& stone = AddPoint(ResourceType::Stone, Vector3{-30, 0, 0});
  Begin();
  // Frozen as moving, the character gathers both points without striking, so the test can fix
  // their order: wood first, stone last.
  FreezeMoving();
  wood.transform().SetPosition(position() + Vector3{1.2f, 0, 0});
  engine.Frame();
  stone.transform().SetPosition(position() + Vector3{-1.2f, 0, 0});
  engine.Frame();
  ASSERT_EQ(character->collidingResources().size(), 2u);
  character->canMove = true;
  engine.Frame();
  EXPECT_EQ(Fired("attackPickaxe"), 1);
  EXPECT_EQ(Fired("attackAxe"), 0);
  EXPECT_EQ(character->currentTool(), CharacterToolType::Pickaxe);
  engine.RunFor(0.5);
  // The pickaxe's 15 damage applies to both points, 20 - 15 = 5; the axe would have left 10.
  EXPECT_EQ(wood.partsHp()[0], 5);
  EXPECT_EQ(stone.partsHp()[0], 5);
}

TEST_F(CharacterTest, HarvestedWoodEndsUpCarried) {
  AddPoint(ResourceType::Wood, Vector3{1.2f, 0, 0}, 1);
  Begin();
  // The single part has 20 hit points and falls to the second axe strike, on the last frame of
  // this second, dropping resourcesForPart = 2 pickups.
  engine.RunFor(1.0);
  EXPECT_EQ(Pickups(), 2);
  engine.RunFor(1.0);
  EXPECT_EQ(Pickups(), 0);
  EXPECT_EQ(carried[ResourceType::Wood]->count(), 2);
}

}  // namespace
