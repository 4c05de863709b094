/*
 * Steps an Animator frame by frame through a JSON controller and checks the state, the clip time
 * and the arm's pose after a counted number of frames. The fixture writes the clips and the
 * controller into a temporary directory, makes that a root of the current asset database and
 * collects log messages that are not Info. A frame of the shared engine is 0.1 s, so expected
 * values follow from counting frames; two tests bring an engine of their own. The last test
 * instead loads broken assets and matches the error text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/AllModules.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// A small figure: an arm that each clip moves its own way, so the pose tells the state apart.
//   idle   (loop 1 s)   arm turned 10 degrees about X
//   run    (loop 1 s)   arm swings linearly 0 -> 90 degrees, arm scale 1 -> 2
//   strike (once 0.5 s) arm lifted 0 -> 1 up, not turned
//   swell  (once 0.3 s) arm scale 1 -> 1.5
constexpr const char* kController = R"({"type": "AnimatorController",
  "parameters": [{"name": "isRunning", "type": "Bool"}, {"name": "attack", "type": "Trigger"},
                 {"name": "explode", "type": "Trigger"}, {"name": "wave", "type": "Trigger"},
                 {"name": "slowMultiplier", "type": "Float", "defaultFloat": 1}],
  "defaultState": "Idle",
  "states": [{"name": "Idle", "clip": "@animations/idle"},
             {"name": "Run", "clip": "@animations/run", "speedParameters": ["slowMultiplier"]},
             {"name": "Strike", "clip": "@animations/strike", "oneShot": true, "returnFade": 0},
             {"name": "Swell", "clip": "@animations/swell", "interruptible": false}],
  "transitions": [{"from": "*", "to": "Swell", "when": [{"parameter": "explode"}], "fade": 0},
                  {"from": "*", "to": "Strike", "when": [{"parameter": "attack"}], "fade": 0},
                  {"from": "Idle", "to": "Run", "when": [{"parameter": "isRunning"}], "fade": 0.2},
                  {"from": "Run", "to": "Idle", "when": [{"parameter": "isRunning", "value": false}], "fade": 0.2}]})";

// The database and the log sink are process-wide settings that point into this object, so TearDown
// has to clear both before the members are destroyed.
class AnimatorControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    Debug::SetConsole(false);
    Debug::SetSink([this](Debug::Level l, const std::string& m) {
      if (l != Debug::Level::Info) warnings.push_back(m);
    });
    // The process id keeps test processes that run at the same time out of each other's files, and
    // the removal clears what an earlier process with the same id may have left.
    root = std::filesystem::temp_directory_path() / ("hk-anim-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    Write("animations/idle.json", R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": [
      {"path": "Body/Arm", "property": "Rotation", "keys": [[0, 10, 0, 0]]}]})");
    Write("animations/run.json", R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": [
      {"path": "Body/Arm", "property": "Rotation", "curve": "Linear", "keys": [[0, 0, 0, 0], [1, 90, 0, 0]]},
      {"path": "Body/Arm", "property": "Scale", "curve": "Linear", "keys": [[0, 1, 1, 1], [1, 2, 2, 2]]}]})");
    Write("animations/strike.json", R"({"type": "AnimationClip", "length": 0.5, "loop": false, "tracks": [
      {"path": "Body/Arm", "property": "Position", "curve": "Linear", "keys": [[0, 0, 0, 0], [0.5, 0, 1, 0]]}]})");
    Write("animations/swell.json", R"({"type": "AnimationClip", "length": 0.3, "loop": false, "tracks": [
      {"path": "Body/Arm", "property": "Scale", "curve": "Linear", "keys": [[0, 1, 1, 1], [0.3, 1.5, 1.5, 1.5]]}]})");
    Write("animations/figure_controller.json", kController);
    // Files written below the root after this call are found as well; the test of broken assets
    // depends on that.
    db.AddRoot(root.string());
    AssetDatabase::SetCurrent(&db);
  }
  void TearDown() override {
    AssetDatabase::SetCurrent(nullptr);
    Debug::SetSink(nullptr);
    std::filesystem::remove_all(root);
  }
  // Creates the folders on the way. The stream is a temporary, so it is flushed and closed at the
  // end of its statement and the file is complete before a load reads it.
  void Write(const std::string& rel, const std::string& text) {
    auto p = root / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // Returns the message of the ContentError that the load throws, or an empty string when the
  // asset loads. An exception of another type passes through and fails the test.
  std::string LoadError(const std::string& asset) {
    try {
      db.Load(asset);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }

  // Figure/Body/Arm, with a rest pose on the arm that the clips' offsets build on.
  Animator& MakeFigure(Engine& e) {
    auto& fig = e.activeScene().CreateObject("Figure");
    auto& body = e.activeScene().CreateObject("Body", &fig.transform());
    auto& arm = e.activeScene().CreateObject("Arm", &body.transform());
    // The clips work on top of this rest pose: strike's lift of 1 ends at height 1 + 1 = 2, and
    // swell's factor 1.5 ends at scale 0.5 * 1.5 = 0.75.
    arm.transform().SetLocalPosition({0.5f, 1.0f, 0.0f});
    arm.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    auto& a = fig.AddComponent<Animator>();
    // The cast is to a reference, so an asset of another type throws here instead of leaving a
    // null controller.
    a.controller.Reset(&dynamic_cast<AnimatorController&>(db.Load("animations/figure_controller")));
    return a;
  }
  // Dereferences both lookups unchecked, so it is only for figures that MakeFigure built.
  Transform& ArmOf(Animator& a) { return *a.transform().Find("Body")->Find("Arm"); }
  void Frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Frame();
  }

  std::filesystem::path root;
  // Declared before the engine and therefore destroyed after it, since animators in the engine's
  // scene refer to controllers loaded from here.
  AssetDatabase db;
  Engine engine{0.1f, 1};
  std::vector<std::string> warnings;
};

TEST_F(AnimatorControllerTest, BoolsAndTriggersMoveBetweenStatesAndUnusedTriggersAreDropped) {
  Animator& a = MakeFigure(engine);
  Transform& arm = ArmOf(a);
  Frames(engine, 1);
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_FLOAT_EQ(arm.localEulerAngles().x, 10.0f);
  EXPECT_FLOAT_EQ(arm.localScale().x, 0.5f) << "a property the state's clip leaves alone rests";

  // Boolean, both ways.
  a.SetBool("isRunning", true);
  Frames(engine, 1);
  EXPECT_EQ(a.currentState(), "Run");
  // The fade takes 0.2 s and only 0.1 s has passed. The current state already names the target
  // while the fade is running.
  EXPECT_TRUE(a.isInTransition());
  // Turns back in the middle of the fade, so the return must not wait for the first fade to
  // finish.
  a.SetBool("isRunning", false);
  Frames(engine, 1);
  EXPECT_EQ(a.currentState(), "Idle");

  // Trigger: taken once; a second strike restarts the strike from any state.
  a.SetTrigger("attack");
  Frames(engine, 2);
  EXPECT_EQ(a.currentState(), "Strike");
  // Two frames give 0.2 s: the frame that takes the trigger already moves the new clip on by 0.1
  // s.
  EXPECT_NEAR(a.clipTime(), 0.2f, 1e-5f);
  a.SetTrigger("attack");
  Frames(engine, 1);
  // Without the restart the clip would stand at 0.3 s. The any-state transition therefore also
  // leads from Strike to itself.
  EXPECT_NEAR(a.clipTime(), 0.1f, 1e-5f);
  EXPECT_FALSE(a.IsTriggerSet("attack"));

  // A clip that plays once holds its last pose.
  a.SetTrigger("explode");
  // Three frames are exactly the 0.3 s of the clip.
  Frames(engine, 3);
  EXPECT_EQ(a.currentState(), "Swell");
  EXPECT_NEAR(a.clipTime(), 0.3f, 1e-5f);
  EXPECT_NEAR(arm.localScale().x, 0.75f, 1e-5f);
  a.SetTrigger("attack");
  Frames(engine, 1);
  EXPECT_EQ(a.currentState(), "Swell") << "a state that is not interruptible ignores the any-state strike";

  // A trigger no transition of the current state takes is dropped, not kept to fire later.
  Animator& b = MakeFigure(engine);
  Frames(engine, 1);
  b.SetBool("isRunning", true);
  // The fade from Idle is over after two frames; the third leaves the figure plainly in Run before
  // the trigger is set.
  Frames(engine, 3);
  ASSERT_EQ(b.currentState(), "Run");
  b.SetTrigger("wave");
  Frames(engine, 1);
  EXPECT_FALSE(b.IsTriggerSet("wave"));
  EXPECT_EQ(b.currentState(), "Run");
  // The message after the check is evaluated only when it fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(AnimatorControllerTest, OneShotPlaysOverTheStateItCameFromAndReturnsThereInStep) {
  // The strike moves only the arm's height; its turn keeps following the state below, which
  // plays on (the run swings 90 degrees a second, the idle holds 10).
  struct Case {
    bool running;
    const char* back;
    // Nine frames pass in all, three before the trigger and six after, which puts the lower clip
    // at 0.9 s. For the run that is 0.8 * 90 = 72 degrees on the strike's last frame and 0.9 * 90
    // = 81 one frame later.
    float turnDuring, turnAfter, clipTimeAfter;
  } cases[] = {{false, "Idle", 10.0f, 10.0f, 0.9f}, {true, "Run", 72.0f, 81.0f, 0.9f}};
  for (const auto& c : cases) {
    // Both cases use the fixture's engine, so the first figure stays in the scene and keeps
    // animating beside the second.
    Animator& a = MakeFigure(engine);
    a.SetBool("isRunning", c.running);
    Frames(engine, 3);
    a.SetTrigger("attack");
    Frames(engine, 1);
    EXPECT_EQ(a.currentState(), "Strike");
    Frames(engine, 4);  // the 0.5 s clip has reached its end, its last pose shows
    // The frame that reaches the clip's end still counts as Strike; the return comes one frame
    // later, and at once because returnFade is 0.
    EXPECT_EQ(a.currentState(), "Strike");
    EXPECT_NEAR(ArmOf(a).localPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(ArmOf(a).localEulerAngles().x, c.turnDuring, 1e-3f);
    Frames(engine, 1);
    EXPECT_EQ(a.currentState(), c.back);
    EXPECT_NEAR(a.clipTime(), c.clipTimeAfter, 1e-5f) << "the state below resumes where it had got to";
    EXPECT_NEAR(ArmOf(a).localPosition().y, 1.0f, 1e-5f) << "back at the arm's rest height";
    EXPECT_NEAR(ArmOf(a).localEulerAngles().x, c.turnAfter, 1e-3f);
  }
}

TEST_F(AnimatorControllerTest, RealParameterMultipliesPlaybackSpeed) {
  struct Case {
    // The expected time is 4 frames * 0.1 s * slow * animatorSpeed, for example 0.4 * 0.5 * 2 =
    // 0.4. A negative multiplier stops the clip at 0; played backwards, the looping clip would
    // show some other time.
    float slow, animatorSpeed, expected;
  } cases[] = {
      {1.0f, 1.0f, 0.4f}, {0.5f, 1.0f, 0.2f}, {0.5f, 2.0f, 0.4f}, {0.0f, 1.0f, 0.0f}, {-3.0f, 1.0f, 0.0f}};
  for (const auto& c : cases) {
    // A fresh engine for each case keeps the figures of earlier cases out of the scene.
    Engine e{0.1f, 1};
    Animator& a = MakeFigure(e);
    a.speed = c.animatorSpeed;
    a.SetBool("isRunning", true);
    a.SetFloat("slowMultiplier", c.slow);
    Frames(e, 4);
    EXPECT_EQ(a.currentState(), "Run");
    EXPECT_NEAR(a.clipTime(), c.expected, 1e-5f) << "slow " << c.slow << " speed " << c.animatorSpeed;
  }
}

TEST_F(AnimatorControllerTest, CrossFadeBlendsFromTheShownPoseAndEndsExactlyOnTheTarget) {
  Animator& a = MakeFigure(engine);
  Transform& arm = ArmOf(a);
  // MakeFigure never turns the arm, so its rest rotation is the identity.
  const Quaternion rest = Quat::Euler(0, 0, 0);
  Frames(engine, 1);
  a.SetBool("isRunning", true);
  Frames(engine, 1);
  // Half-way through the 0.2 s fade: between idle's 10 degrees and run's 9 (at 0.1 s).
  ASSERT_TRUE(a.isInTransition());
  float mid = arm.localEulerAngles().x;
  EXPECT_NEAR(mid, 9.5f, 0.01f);
  // Idle leaves the scale at its rest value of 0.5 and run has reached 0.5 * 1.1 = 0.55, so a
  // blend lies between them, near 0.525.
  EXPECT_GT(arm.localScale().x, 0.5f);
  Frames(engine, 1);
  EXPECT_FALSE(a.isInTransition());
  // The indices follow the order in the JSON: state 1 is Run, and in its clip track 0 is the
  // rotation and track 1 the scale.
  const auto& run = *a.controller->states[1].clip;
  Quaternion target = rest * Quat::Euler(run.SampleTrack(0, a.clipTime()));
  Vector3 scale = Vector3{0.5f} * run.SampleTrack(1, a.clipTime());
  // Compared exactly, not within a tolerance: once the fade is over, no remainder of the old pose
  // may be left. The target is built from the same samples as the pose, at the clip time of 0.2 s.
  EXPECT_EQ(arm.localRotation(), glm::normalize(target));
  EXPECT_EQ(arm.localScale(), scale);
}

TEST_F(AnimatorControllerTest, TwoRunsOfTheSameInputGiveTheSamePoses) {
  // Each call builds its own engine and figure, so the two runs have no animator state in common.
  auto run = [this] {
    Engine e{1.0f / 60.0f, 7};
    Animator& a = MakeFigure(e);
    std::vector<float> poses;
    for (int f = 0; f < 240; ++f) {
      // The three inputs repeat at different intervals (50, 37 and 40 frames), so over the 240
      // frames, which are 4 s, triggers and switches fall at varying points of clips and fades.
      if (f % 50 == 10) a.SetBool("isRunning", !a.GetBool("isRunning"));
      if (f % 37 == 5) a.SetTrigger("attack");
      a.SetFloat("slowMultiplier", 0.5f + 0.01f * static_cast<float>(f % 40));
      e.Frame();
      const Transform& arm = ArmOf(a);
      poses.insert(poses.end(),
                   {arm.localPosition().y, arm.localRotation().x, arm.localScale().z, a.clipTime()});
    }
    return poses;
  };
  // Exact equality of all floats; a tolerance would hide small differences between the runs.
  EXPECT_EQ(run(), run());
}

TEST_F(AnimatorControllerTest, MissingPartIsReportedOnceAndTheRestStillMoves) {
  // This figure has no Body below it, so the path in the clip's track leads nowhere.
  auto& fig = engine.activeScene().CreateObject("Stump");
  auto& a = fig.AddComponent<Animator>();
  a.controller.Reset(&dynamic_cast<AnimatorController&>(db.Load("animations/figure_controller")));
  Frames(engine, 5);
  EXPECT_EQ(a.currentState(), "Idle");
  // Five frames need the missing part five times but may log it once. This is an ASSERT because
  // the next line reads the first entry.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"Body/Arm\""), std::string::npos) << warnings[0];
}

TEST_F(AnimatorControllerTest, BrokenClipsAndControllersFailToLoadNamingFileAndField) {
  struct Case {
    const char* text;
    // Only a part of the error text. It starts with the path of the field, so a wrong index in
    // that path fails the case too.
    const char* message;
  } cases[] = {
      {R"({"type": "AnimationClip", "length": 0})", "length: expected a clip length above 0"},
      {R"({"type": "AnimationClip", "length": 1, "tracks": [{"path": "A", "keys": [[0, 1, 2]]}]})",
       "tracks[0].keys[0]: expected a key [time, x, y, z]"},
      {R"({"type": "AnimationClip", "length": 1, "tracks": [{"path": "A", "keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})",
       "tracks[0].keys[1]: key times must increase"},
      {R"({"type": "AnimationClip", "length": 1, "tracks": [{"path": "A", "keys": [[2, 0, 0, 0]]}]})",
       "tracks[0].keys[0]: key time 2"},
      {R"({"type": "AnimationClip", "length": 1, "tracks": [{"path": "A", "property": "Size", "keys": []}]})",
       "tracks[0].property: expected one of Position, Rotation, Scale"},
      {R"({"type": "AnimatorController", "defaultState": "Nope", "states": [{"name": "Idle", "clip": "@animations/idle"}]})",
       "defaultState: \"Nope\" is not one of the states"},
      {R"({"type": "AnimatorController", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "@animations/gone"}]})",
       "states[0].clip"},
      {R"({"type": "AnimatorController", "parameters": [{"name": "go", "type": "Bool"}], "defaultState": "Idle",
           "states": [{"name": "Idle", "clip": "@animations/idle"}],
           "transitions": [{"to": "Idle", "when": [{"parameter": "og"}]}]})",
       "transitions[0].when[0].parameter: \"og\" is not a declared parameter"},
      {R"({"type": "AnimatorController", "parameters": [{"name": "f", "type": "Float"}], "defaultState": "Idle",
           "states": [{"name": "Idle", "clip": "@animations/idle"}], "transitions": [{"to": "Idle", "when": [{"parameter": "f"}]}]})",
       "transitions[0].when[0].parameter: \"f\" is a Float"},
      {R"({"type": "AnimatorController", "defaultState": "Idle",
           "states": [{"name": "Idle", "clip": "@animations/idle", "speedParameters": ["fast"]}]})",
       "states[0].speedParameters[0]: \"fast\" is not a declared Float"},
      {R"({"type": "AnimatorController", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "@animations/idle"}],
           "transitions": [{"from": "Walk", "to": "Idle", "when": []}]})",
       "transitions[0].from: \"Walk\" is not a state"},
  };
  int i = 0;
  for (const auto& c : cases) {
    // Each case gets a file of its own, so the file name in an error can only come from the case
    // being checked.
    std::string name = "broken" + std::to_string(i++);
    Write("animations/" + name + ".json", c.text);
    std::string err = LoadError("animations/" + name);
    // The load names the asset without an extension, while the error has to give the file with it.
    EXPECT_NE(err.find("animations/" + name + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  // The intact controller still loads after all the failures, so the errors above come from the
  // broken texts and not from the setup.
  EXPECT_EQ(LoadError("animations/figure_controller"), "");
}

}  // namespace
