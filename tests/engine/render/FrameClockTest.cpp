#include <gtest/gtest.h>

#include "FrameClock.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(FrameClockTest, RunsAsManyStepsAsTheWallClockHolds) {
  FrameClock clock(kStep, 8);
  EXPECT_EQ(clock.Advance(100.0), 1) << "the first picture shows one simulated frame";
  struct Case {
    double wait;
    int steps;
  } cases[] = {
      {kStep, 1},        // display at the simulation rate
      {kStep / 2, 0},    // a faster display draws the same frame again...
      {kStep / 2, 1},    // ...and catches up on the next one
      {2 * kStep, 2},    // a 30 Hz display
      {0.4 * kStep, 0},  // 144 Hz: the fractions add up
      {0.4 * kStep, 0}, {0.4 * kStep, 1},
  };
  double now = 100.0;
  for (auto& c : cases) {
    now += c.wait;
    EXPECT_EQ(clock.Advance(now), c.steps) << "after " << c.wait / kStep << " steps of wall time";
  }
}

TEST(FrameClockTest, AStallIsCappedAndItsLagDropped) {
  FrameClock clock(kStep, 8);
  clock.Advance(0.0);
  EXPECT_EQ(clock.Advance(2.0), 8);
  EXPECT_DOUBLE_EQ(clock.lag(), 0.0);
  EXPECT_EQ(clock.Advance(2.0 + kStep), 1) << "back to normal pace at once";
}

TEST(FrameClockTest, ClockGoingBackwardsRunsNothing) {
  FrameClock clock(kStep, 8);
  clock.Advance(5.0);
  EXPECT_EQ(clock.Advance(4.0), 0);
  EXPECT_EQ(clock.Advance(4.0 + kStep), 1);
}

}  // namespace
