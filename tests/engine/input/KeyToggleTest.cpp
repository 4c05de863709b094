#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/KeyToggle.h"

using namespace engine;

namespace {

void Press(Key k) {
  Input::PressKey(k);
  Input::EndFrame();
  Input::ReleaseKey(k);
}

// The window draws at its own rate: one look may follow several frames, or several looks one
// frame. Each press must flip the switch once, whichever way they fall.
TEST(KeyToggleTest, EveryPressFlipsOnceHoweverOftenItIsRead) {
  Input::Reset();
  Press(Key::F6);  // before the switch exists: not counted
  KeyToggle outlines(Key::F6);
  EXPECT_FALSE(outlines.Update());
  Press(Key::F6);
  EXPECT_TRUE(outlines.Update());
  EXPECT_TRUE(outlines.Update()) << "a second look without a press changes nothing";
  Press(Key::F6);
  Press(Key::F6);
  EXPECT_TRUE(outlines.Update()) << "two presses between looks: off and on again";
  Press(Key::F6);
  Press(Key::F6);
  Press(Key::F6);
  EXPECT_FALSE(outlines.Update());
  Press(Key::F5);
  EXPECT_FALSE(outlines.Update()) << "another key";
  Input::Reset();
}

TEST(KeyToggleTest, AHeldKeyIsOnePress) {
  Input::Reset();
  KeyToggle outlines(Key::F6);
  Input::PressKey(Key::F6);
  Input::EndFrame();
  Input::PressKey(Key::F6);  // a window's repeat while held
  Input::EndFrame();
  EXPECT_TRUE(outlines.Update());
  Input::ReleaseKey(Key::F6);
  EXPECT_TRUE(outlines.Update());
  EXPECT_EQ(Input::pressCount(Key::F6), 1u);
  Input::Reset();
  EXPECT_EQ(Input::pressCount(Key::F6), 0u);
}

}  // namespace
