/*
 * Checks the number and the font-size bounce of a TextCounter. ChangeCount writes the number at
 * once; with the bounce on, the size grows to a peak, holds it until 0.2 s and then returns to the
 * starting size. PeakOver steps the engine frame by frame, so the tests can see the highest size
 * reached as well as the final one.
 */
#include <algorithm>

#include "Scripts/UI/TextCounter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

class TextCounterTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto& go = engine.activeScene().CreateObject("Counter");
    text = &go.AddComponent<engine::Text>();
    // Set before the counter exists, as this becomes its resting size. The multiplier is left at
    // its default, which gives the peak of 48, or 40 * 1.2.
    text->fontSize = 40.0f;
    counter = &go.AddComponent<TextCounter>();
    counter->_text.Reset(text);
    engine.Frame();
  }
  /// Runs frames for `seconds`, returning the largest font size seen after any of them.
  float PeakOver(float seconds) {
    // Starts from the current size, so a peak already reached before the call counts too.
    float peak = text->fontSize;
    // Assumes 60 frames a second. Adding 0.5 rounds to the nearest frame, so 0.15 s is 9 frames
    // even if the product falls slightly under 9.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine.Frame();
      peak = std::max(peak, text->fontSize);
    }
    return peak;
  }

  engine::Text* text = nullptr;
  TextCounter* counter = nullptr;
};

TEST_F(TextCounterTest, BounceGrowsOnceAndSettles) {
  EXPECT_FLOAT_EQ(counter->startFontSize(), 40.0f);
  counter->ChangeCount(12, true);
  EXPECT_EQ(text->text, "12");
  EXPECT_FLOAT_EQ(PeakOver(0.15f), 48.0f);
  EXPECT_FLOAT_EQ(text->fontSize, 48.0f) << "held at the peak until 0.2 s";
  PeakOver(0.1f);
  EXPECT_FLOAT_EQ(text->fontSize, 40.0f);
}

TEST_F(TextCounterTest, AChangeDuringABounceRestartsItFromTheStartSize) {
  counter->ChangeCount(1, true);
  PeakOver(0.05f);
  ASSERT_GT(text->fontSize, 40.0f);
  counter->ChangeCount(2, true);
  EXPECT_EQ(text->text, "2");
  // The restart puts the size back immediately, before a frame has run.
  EXPECT_FLOAT_EQ(text->fontSize, 40.0f);
  engine.Frame();
  EXPECT_LT(text->fontSize, 44.0f) << "grows again from the start size, not from where the first bounce was";
  // The first bounce's 0.2 s end passes inside the second one without cutting it short.
  EXPECT_FLOAT_EQ(PeakOver(0.15f), 48.0f);
  EXPECT_FLOAT_EQ(text->fontSize, 48.0f);
  PeakOver(0.1f);
  EXPECT_FLOAT_EQ(text->fontSize, 40.0f);
}

TEST_F(TextCounterTest, WithoutBounceOrWhileHiddenOnlyTheNumberChanges) {
  counter->ChangeCount(7, false);
  EXPECT_FLOAT_EQ(PeakOver(0.3f), 40.0f);
  EXPECT_EQ(text->text, "7");

  counter->gameObject().SetActive(false);
  // The number changes on a hidden counter, but its bounce is dropped and does not start when the
  // counter is shown again.
  counter->ChangeCount(8, true);
  EXPECT_EQ(text->text, "8");
  counter->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(PeakOver(0.3f), 40.0f);
}

TEST_F(TextCounterTest, HidingMidBounceLeavesTheRestingSize) {
  counter->ChangeCount(3, true);
  PeakOver(0.05f);
  counter->gameObject().SetActive(false);
  // Hiding itself restores the size, as no frame runs in between, and showing the counter does not
  // resume the bounce.
  EXPECT_FLOAT_EQ(text->fontSize, 40.0f);
  counter->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(PeakOver(0.3f), 40.0f);
}

}  // namespace
