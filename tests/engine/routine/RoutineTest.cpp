/*
 * Drives coroutine routines and delayed calls through a component and checks when each step runs
 * and what ends it. A routine runs up to its first wait inside StartRoutine, and later steps come
 * from engine frames of 0.1 seconds. The routines append to a shared log, so comparing the log
 * after a known number of frames shows both the order and the timing. Stopping by name,
 * deactivation, destruction and exceptions are each checked, as are routines that await other
 * routines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/FaultSwitch.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetConsole(false); }
  Engine engine{0.1f, 1};
  // Initialised from the engine above it, as host is from go, so these members must keep their
  // order.
  GameObject& go = engine.activeScene().CreateObject("Host");
  Host& host = go.AddComponent<Host>();
  std::vector<std::string> log;
};

// Never ends by itself. It logs its name, a running count and the time in tenths of a second, so
// "t1@3" is the second entry, made at 0.3. The added 0.5 rounds, since summed frame times may fall
// just short of a whole tenth. The name is taken by value so that it lives on in the coroutine
// across waits.
Routine Ticker(std::vector<std::string>* log, std::string name, float period) {
  for (int i = 0;; ++i) {
    log->push_back(name + std::to_string(i) + "@" +
                   std::to_string(static_cast<int>(Time::time() * 10 + 0.5f)));
    co_await WaitSeconds{period};
  }
}

TEST_F(RoutineTest, RunsAtOnceThenResumesAfterTheWait) {
  host.StartRoutine("tick", Ticker(&log, "t", 0.3f));
  EXPECT_EQ(log, std::vector<std::string>{"t0@0"});
  engine.RunFor(0.7);  // frames at 0.1 .. 0.7
  EXPECT_EQ(log, (std::vector<std::string>{"t0@0", "t1@3", "t2@6"}));
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
  host.StartRoutine("a", Ticker(&log, "a", 0.1f));
  // A second routine under a running name joins the first instead of replacing it, so one stop has
  // to end both.
  host.StartRoutine("a", Ticker(&log, "A", 0.1f));
  host.StartRoutine("b", Ticker(&log, "b", 0.1f));
  EXPECT_TRUE(host.IsRoutineRunning("a"));
  host.StopRoutine("a");
  EXPECT_FALSE(host.IsRoutineRunning("a"));
  log.clear();
  engine.Frame();
  EXPECT_EQ(log, std::vector<std::string>{"b1@1"});
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  host.StartRoutine("t", Ticker(&log, "t", 0.1f));
  host.SetEnabled(false);
  engine.Frame();
  // One entry from the start and one from the frame run while the component was disabled.
  EXPECT_EQ(log.size(), 2u);
  go.SetActive(false);
  // Turning the object back on must not revive what the deactivation stopped, so the log stays at
  // two.
  go.SetActive(true);
  engine.Frame();
  EXPECT_EQ(log.size(), 2u);
  EXPECT_FALSE(host.IsRoutineRunning("t"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  int errors = 0;
  Debug::SetSink([&](Debug::Level l, const std::string&) { errors += l == Debug::Level::Error; });
  go.SetActive(false);
  host.StartRoutine("t", Ticker(&log, "t", 0.1f));
  // The sink holds a reference to the local counter, so it has to be removed before the test
  // returns.
  Debug::SetSink(nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(errors, 1);
}

Routine Inner(std::vector<std::string>* log) {
  log->push_back("inner start");
  co_await NextFrame{};
  log->push_back("inner end");
}
Routine Outer(std::vector<std::string>* log, bool* flag) {
  log->push_back("outer start");
  // The inner routine starts at once, inside the outer's own start, which is why both start lines
  // are logged before a frame has run.
  co_await Inner(log);
  log->push_back("outer after inner");
  co_await WaitUntil{[flag] { return *flag; }};
  log->push_back("outer done");
}

TEST_F(RoutineTest, NestedRoutinesAndWaitUntil) {
  bool flag = false;
  host.StartRoutine("o", Outer(&log, &flag));
  EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
  engine.Frame();
  EXPECT_EQ(log.back(), "outer after inner");
  // The flag is still false, so this frame tests the condition and leaves the routine waiting.
  engine.Frame();
  EXPECT_EQ(log.back(), "outer after inner");
  flag = true;
  engine.Frame();
  EXPECT_EQ(log.back(), "outer done");
  EXPECT_FALSE(host.IsRoutineRunning("o"));
}

Routine NoWait(std::vector<std::string>* log) {
  log->push_back("no wait");
  co_return;
}

Routine AwaitsOnesThatNeverWait(std::vector<std::string>* log) {
  for (int i = 0; i < 2; ++i) {
    // After the first pass this runs inside a resume from the engine, where a routine that
    // ends without waiting once resumed its caller on top of the awaiting call.
    co_await NoWait(log);
    co_await WaitSeconds{0.1f};
  }
  log->push_back("done");
}

TEST_F(RoutineTest, AnInnerRoutineThatNeverWaitsContinuesItsCallerInPlace) {
  host.StartRoutine("o", AwaitsOnesThatNeverWait(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"no wait"}));
  engine.RunFor(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"no wait", "no wait", "done"}));
  EXPECT_FALSE(host.IsRoutineRunning("o"));
}

Routine Throws() {
  // Waiting first moves the throw out of StartRoutine and into an engine frame.
  co_await NextFrame{};
  throw std::runtime_error("bad step");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
  GuardLogs guardLogs;  // the guard's log line is what this checks
  std::vector<std::string> errors;
  Debug::SetSink([&](Debug::Level l, const std::string& m) {
    if (l == Debug::Level::Error) errors.push_back(m);
  });
  host.StartRoutine("x", Throws());
  engine.Frame();
  Debug::SetSink(nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad step"), std::string::npos);
  EXPECT_NE(errors[0].find("Host"), std::string::npos);
  EXPECT_FALSE(host.IsRoutineRunning("x"));
}

TEST_F(RoutineTest, DestroyKillsRoutinesAndCalls) {
  host.StartRoutine("t", Ticker(&log, "t", 0.1f));
  int calls = 0;
  host.CallLater("c", 0.5f, [&] { ++calls; });
  Destroy(go);
  engine.RunFor(1.0);
  EXPECT_EQ(log.size(), 2u);  // the start and the frame of the destruction
  EXPECT_EQ(calls, 0);
}

TEST_F(RoutineTest, DelayedCallsRunByNameEvenWhenInactive) {
  int a = 0, b = 0;
  // With frames of 0.1 the delay of 0.25 is not over at 0.2 and falls due at 0.3, on the single
  // frame run below.
  host.CallLater("a", 0.25f, [&] { ++a; });
  host.CallLater("b", 0.25f, [&] { ++b; });
  host.CancelCall("b");
  EXPECT_TRUE(host.IsCallPending("a"));
  EXPECT_FALSE(host.IsCallPending("b"));
  go.SetActive(false);
  engine.RunFor(0.2);
  EXPECT_EQ(a, 0);
  engine.Frame();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(host.IsCallPending("a"));
}

Routine StopsItself(Host* h, std::vector<std::string>* log) {
  log->push_back("before");
  // The stop does not cut the running step short. The routine goes on to its next wait and is not
  // resumed from there.
  h->StopRoutine("self");
  log->push_back("after stop, still running to the wait");
  co_await NextFrame{};
  log->push_back("never");
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  host.StartRoutine("self", StopsItself(&host, &log));
  engine.RunFor(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after stop, still running to the wait"}));
}

}  // namespace

// An inner routine that never waits ends inside the outer's co_await; one that waits ends later,
// from the routine phase. Both must hand control back to the outer exactly once, at any depth.
Routine Instant(std::vector<std::string>* log, std::string name) {
  log->push_back(name);
  co_return;
}
Routine InstantThenNested(std::vector<std::string>* log) {
  co_await Instant(log, "i1");
  co_await NextFrame{};
  co_await Instant(log, "i2");
  co_await Instant(log, "i3");
  log->push_back("outer end");
}
// Depth 3 makes four nested routines, of which only the innermost waits. When that one resumes,
// each end hands control to its caller within the same frame, so the log reads d0 up to d3.
Routine Deep(std::vector<std::string>* log, int depth) {
  if (depth > 0)
    co_await Deep(log, depth - 1);
  else
    co_await NextFrame{};
  log->push_back("d" + std::to_string(depth));
}

TEST_F(RoutineTest, AwaitedRoutinesThatEndHandBackToTheOuterOnce) {
  host.StartRoutine("instant", InstantThenNested(&log));
  EXPECT_EQ(log, std::vector<std::string>{"i1"});
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"i1", "i2", "i3", "outer end"}));
  EXPECT_FALSE(host.IsRoutineRunning("instant"));

  log.clear();
  host.StartRoutine("deep", Deep(&log, 3));
  EXPECT_TRUE(log.empty());
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"d0", "d1", "d2", "d3"}));
  engine.Frame();
  EXPECT_FALSE(host.IsRoutineRunning("deep"));
}
