/*
 * Steps an engine by 0.1 s frames and checks that a pause stops game time and what is counted on
 * it: updates, a coroutine, a delayed call, a tween and a timed destruction. Systems that poll
 * input go on meanwhile. The fixture arms a Clocked component at time zero, so tests can work out
 * what is due from the number of unpaused frames. A further test checks the limits of the
 * simulation speed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// Everything that runs on the game's clock, each due half a second after the start.
class Clocked : public Component {
 public:
  int updates = 0, lateUpdates = 0;
  bool routineDone = false, callDone = false;
  float tweened = 0.0f;
  std::vector<bool> pauses;

  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void Arm() {
    StartRoutine("wait", Wait());
    CallLater("call", 0.5f, [this] { callDone = true; });
    // Runs from 0 to 1 in one second without easing, so the value equals the game seconds elapsed
    // and grows by 0.1 a frame.
    Tween::To([this] { return tweened; }, [this](float v) { tweened = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  }

 private:
  Routine Wait() {
    co_await WaitSeconds{0.5f};
    routineDone = true;
  }
};

// Counts input polls, which go on while paused so the pause panel can be pressed.
class PollCounter : public EngineSystem {
 public:
  PollCounter() : EngineSystem({Phase::Input}, 5) {}
  int polls = 0;
  void Step(Phase, float) override { ++polls; }
};

class PauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetConsole(false);
    clocked = &engine.activeScene().CreateObject("Clocked").AddComponent<Clocked>();
    clocked->Arm();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  Engine engine{0.1f, 1};
  Clocked* clocked = nullptr;
};

TEST_F(PauseTest, PausedFramesFreezeTheClockAndEverythingOnItAndResumeGoesOnFromThere) {
  Frames(3);  // 0.3 s: each timed thing is part way
  const float tweenedBefore = clocked->tweened;
  const int updatesBefore = clocked->updates, lateBefore = clocked->lateUpdates;
  const uint64_t frameBefore = Time::frameCount();
  // Without progress here, the later check that the value stands still would prove nothing.
  ASSERT_GT(tweenedBefore, 0.0f);

  engine.SetPaused(PauseSource::Menu, true);
  // First asked for here, once the pause is on, so its count starts at zero and covers just the 20
  // paused frames.
  auto& polls = engine.GetSystem<PollCounter>();
  Frames(20);  // two seconds of frames: far past every due time
  EXPECT_FLOAT_EQ(Time::time(), 0.3f);
  EXPECT_EQ(Time::frameCount(), frameBefore);
  EXPECT_EQ(clocked->updates, updatesBefore);
  EXPECT_EQ(clocked->lateUpdates, lateBefore);
  EXPECT_FALSE(clocked->routineDone);
  EXPECT_FALSE(clocked->callDone);
  EXPECT_TRUE(clocked->IsCallPending("call"));
  EXPECT_FLOAT_EQ(clocked->tweened, tweenedBefore);
  EXPECT_EQ(polls.polls, 20) << "input is polled while paused";

  // Resumed, each keeps the time it had left: due at 0.5 s of game time, two frames on.
  engine.SetPaused(PauseSource::Menu, false);
  Frames(1);
  EXPECT_FALSE(clocked->routineDone);
  EXPECT_FALSE(clocked->callDone);
  EXPECT_NEAR(clocked->tweened, tweenedBefore + 0.1f, 1e-5f);
  // Three frames before the pause and two after it make 0.5 s; the paused frames count for
  // nothing.
  Frames(1);
  EXPECT_TRUE(clocked->routineDone);
  EXPECT_TRUE(clocked->callDone);
  EXPECT_NEAR(clocked->tweened, tweenedBefore + 0.2f, 1e-5f);
  EXPECT_EQ(clocked->updates, updatesBefore + 2);
}

TEST_F(PauseTest, SourcesAddUpAndThePauseCallbackComesOnceEachWay) {
  engine.SetPaused(PauseSource::Menu, true);
  engine.SetPaused(PauseSource::Platform, true);
  engine.SetPaused(PauseSource::Menu, false);
  EXPECT_TRUE(engine.paused()) << "the window is still out of focus";
  EXPECT_TRUE(engine.pausedBy(PauseSource::Platform));
  EXPECT_FALSE(engine.pausedBy(PauseSource::Menu));
  Frames(3);
  EXPECT_FALSE(clocked->routineDone);
  // The last source lets go here, which sends the one false; the repeat below changes nothing and
  // must not call back again.
  engine.SetPaused(PauseSource::Platform, false);
  engine.SetPaused(PauseSource::Platform, false);
  EXPECT_FALSE(engine.paused());
  EXPECT_EQ(clocked->pauses, (std::vector<bool>{true, false}));
}

TEST_F(PauseTest, TimedDestructionWaitsForTheGameClock) {
  GameObject& doomed = engine.activeScene().CreateObject("Doomed");
  Ref<GameObject> ref(&doomed);
  // Due between the first running frame (0.1 s) and the second (0.2 s), so ten paused frames leave
  // it alive and two running ones end it.
  Destroy(doomed, 0.15f);
  engine.SetPaused(PauseSource::Menu, true);
  Frames(10);
  EXPECT_TRUE(ref);
  engine.SetPaused(PauseSource::Menu, false);
  Frames(2);
  EXPECT_FALSE(ref);
}

TEST(SimulationSpeedTest, IsClampedToWholeFramesPerStep) {
  Engine engine;
  struct Case {
    int asked, kept;
  };
  // Values below 1 become 1 and 9 becomes 4; 1 and 2 pass unchanged.
  for (Case c : {Case{1, 1}, Case{2, 2}, Case{0, 1}, Case{-3, 1}, Case{9, 4}}) {
    engine.SetSimulationSpeed(c.asked);
    EXPECT_EQ(engine.simulationSpeed(), c.kept) << "asked " << c.asked;
  }
}

}  // namespace
