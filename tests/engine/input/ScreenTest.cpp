#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/Screen.h"
#include "engine/state/RunState.h"

using namespace engine;

namespace {

// What the settings or a command line may hand the render scale, and what the renderer reads.
TEST(ScreenTest, RenderScaleStaysWithinAQuarterAndFull) {
  RunState::Fresh fresh;
  EXPECT_EQ(Screen::renderScale(), 1.0f);
  struct Case {
    float given, read;
  } cases[] = {
      {0.75f, 0.75f}, {0.5f, 0.5f},  {1.0f, 1.0f},
      {0.25f, 0.25f}, {0.1f, 0.25f}, {2.0f, 1.0f},
      {0.0f, 1.0f},   {-0.5f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f},
  };
  for (const Case& c : cases) {
    Screen::SetRenderScale(0.5f);  // so that every case is seen to set something
    Screen::SetRenderScale(c.given);
    EXPECT_EQ(Screen::renderScale(), c.read) << c.given;
  }
}

}  // namespace
