/*
 * Runs an engine with half-second steps and checks that simulated time moves by the game time of
 * those frames, while local time follows the machine. RunState::Fresh is built before the engine,
 * so the clock setting starts clean.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/services/Clock.h"
#include "engine/state/RunState.h"

namespace {

struct ClockTest : ::testing::Test {
  engine::RunState::Fresh fresh;
};

TEST_F(ClockTest, TheSimulatedClockAdvancesWithTheFramesOnly) {
  using namespace std::chrono;
  engine::Engine engine{0.5f, 1};
  engine::Clock::UseSimulated(engine::Clock::DefaultOrigin());
  const auto start = engine::Clock::Now();
  EXPECT_EQ(engine::Clock::NowIso(), "2026-01-01T00:00:00Z");
  engine.RunFor(75.0);
  // 150 half-second steps add up exactly in binary, so equality needs no tolerance.
  EXPECT_EQ(duration_cast<milliseconds>(engine::Clock::Now() - start).count(), 75000);
  EXPECT_EQ(engine::Clock::NowIso(), "2026-01-01T00:01:15Z");

  engine::Clock::UseLocal();
  const auto wall = system_clock::now();
  EXPECT_LT(duration_cast<seconds>(engine::Clock::Now() - wall).count(), 5) << "the machine's own time";
  EXPECT_EQ(engine::Clock::NowIso().find('Z'), std::string::npos) << "local time carries its offset";
}

}  // namespace
