// The page's render scale against devices of different speed: a frame costs a fixed part plus a
// part that follows the pixels drawn, and the display shows it at the next refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RenderScale.h"

namespace {

constexpr double kRefreshMs = 1000.0 / 60.0;

struct Device {
  double fixedMs;     // the game's own work and the page's
  double msPerRatio;  // drawing at one pixel per CSS pixel
  // Milliseconds between displayed frames at `ratio`: the cost, rounded up to a refresh.
  double Interval(double ratio) const {
    const double cost = fixedMs + msPerRatio * ratio * ratio;
    return std::ceil(cost / kRefreshMs - 1e-9) * kRefreshMs;
  }
};

// Runs `frames` frames; returns how many times the ratio changed in the last `tail` of them.
int Play(RenderScale& scale, const Device& d, int frames, int tail) {
  int late = 0;
  for (int i = 0; i < frames; ++i)
    if (scale.AddFrame(d.Interval(scale.ratio())) && i >= frames - tail) ++late;
  return late;
}

TEST(RenderScaleTest, StartsAtTheDevicesRatioUpToTwo) {
  const struct {
    double device, start;
  } cases[] = {{3.0, 2.0}, {2.625, 2.0}, {1.5, 1.5}, {1.0, 1.0}, {0.75, 0.75}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RenderScale(c.device).ratio(), c.start) << c.device;
}

TEST(RenderScaleTest, SettlesOnTheHighestRatioThatHoldsTheRateAndStaysThere) {
  const struct {
    const char* name;
    Device device;
    double deviceRatio;
    double settled;
  } cases[] = {
      // A phone's GPU with room to spare climbs to the display's full sharpness.
      {"fast GPU", {2.0, 1.0}, 3.0, 3.0},
      // Room for about 1.8: two misses the rate, so it stays a step under.
      {"middling GPU", {3.0, 4.0}, 3.0, 1.75},
      // A software renderer misses the rate even at one pixel per CSS pixel: text stays sharp
      // enough to read, at the best rate that allows.
      {"software renderer", {4.0, 20.0}, 3.0, 1.0},
      // A display of ratio 1 is never drawn below it.
      {"low-density display", {4.0, 40.0}, 1.0, 1.0},
  };
  for (const auto& c : cases) {
    RenderScale scale(c.deviceRatio);
    const int lateChanges = Play(scale, c.device, 3000, 1500);
    EXPECT_DOUBLE_EQ(scale.ratio(), c.settled) << c.name;
    EXPECT_EQ(lateChanges, 0) << c.name << ": still changing after 25 s";
  }
}

TEST(RenderScaleTest, ASlowFrameNowAndThenIsNotThePixelsCost) {
  RenderScale scale(3.0);
  for (int i = 0; i < 600; ++i) scale.AddFrame(i % 10 == 0 ? 120.0 : kRefreshMs);
  EXPECT_DOUBLE_EQ(scale.ratio(), 3.0);
}

TEST(RenderScaleTest, GapsOfAnAsleepPageAreNotMeasured) {
  RenderScale scale(3.0);
  for (int i = 0; i < 1200; ++i) scale.AddFrame(i % 2 ? 1000.0 : kRefreshMs);
  EXPECT_DOUBLE_EQ(scale.ratio(), 3.0);
}

TEST(RenderScaleTest, AFixedRatioIsKeptWithinTheDevicesAndZeroMeasuresAgain) {
  const Device slow{4.0, 20.0};
  RenderScale scale(2.0);
  scale.SetFixed(1.5);
  EXPECT_EQ(Play(scale, slow, 600, 600), 0);
  EXPECT_DOUBLE_EQ(scale.ratio(), 1.5);
  scale.SetFixed(4.0);
  EXPECT_DOUBLE_EQ(scale.ratio(), 2.0);
  scale.SetFixed(0.0);
  Play(scale, slow, 600, 0);
  EXPECT_DOUBLE_EQ(scale.ratio(), 1.0);
}

TEST(RenderScaleTest, ANewDeviceRatioStartsOverWithoutTheOldFailures) {
  RenderScale scale(3.0);
  Play(scale, {3.0, 4.0}, 2000, 0);
  ASSERT_DOUBLE_EQ(scale.ratio(), 1.75);
  // Moved to a screen where it is fast: it is allowed to climb past the ratio that failed.
  scale.SetDeviceRatio(2.5);
  Play(scale, {2.0, 1.0}, 2000, 0);
  EXPECT_DOUBLE_EQ(scale.ratio(), 2.5);
}

}  // namespace
