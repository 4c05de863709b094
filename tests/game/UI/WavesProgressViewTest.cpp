/*
 * Checks the wave caption's countdown and the order in which wave indicators complete. The fixture
 * builds a raid of three waves and silences its own timing, so the caption and indicators change
 * only through the calls the tests make on raid.progress.
 */
#include "support/GameFixture.h"
#include "support/RaidScene.h"

namespace {

class WavesProgressViewTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Far longer than the tests run, so the next wave does not arrive in the middle of one.
    raid.wavesConfig->delayBetweenWaves = 1000.0f;
    raid.Build(engine, {raid.WaveOf({1}), raid.WaveOf({1}), raid.WaveOf({1})});
    // Stops what the raid started by itself, which would otherwise write to the same caption.
    raid.progress->StopAllRoutines();
    raid.progress->DisableWaveTimer();
  }
  /// The caption at each whole second from now, for `seconds` seconds.
  std::vector<std::string> Captions(int seconds) {
    // The caption before any time passes comes first, so the result has seconds + 1 entries.
    std::vector<std::string> out{raid.caption->text};
    for (int s = 0; s < seconds; ++s) {
      engine.RunFor(1.0);
      out.push_back(raid.caption->text);
    }
    return out;
  }
  RaidScene raid;
};

TEST_F(WavesProgressViewTest, CountsWholeSecondsDown) {
  // Fractions are cut off: 4.9 shows 4, and after four seconds the 0.9 left shows the plain
  // caption.
  raid.progress->EnableWaveTimer(4.9f);
  EXPECT_EQ(Captions(5),
            (std::vector<std::string>{"NEXT WAVE IN 4 SEC", "NEXT WAVE IN 3 SEC", "NEXT WAVE IN 2 SEC",
                                      "NEXT WAVE IN 1 SEC", "ENEMY WAVES", "ENEMY WAVES"}));
  raid.progress->EnableWaveTimer(0.9f);
  EXPECT_EQ(raid.caption->text, "ENEMY WAVES") << "below a second there is no countdown";
  raid.progress->EnableWaveTimer(5.0f);
  // The first countdown has 3 s left here, so a caption of 2 shows that the new one took over.
  engine.RunFor(2.0);
  raid.progress->EnableWaveTimer(2.0f);
  EXPECT_EQ(Captions(3), (std::vector<std::string>{"NEXT WAVE IN 2 SEC", "NEXT WAVE IN 1 SEC", "ENEMY WAVES",
                                                   "ENEMY WAVES"}))
      << "a new countdown replaces a running one";
}

TEST_F(WavesProgressViewTest, IndicatorsCompleteInTheOrderWavesAreCleared) {
  ASSERT_EQ(raid.indicators->childCount(), 3);
  raid.progress->SetWaveIndicatorCurrent();
  EXPECT_EQ(raid.Look(0), "current");
  EXPECT_EQ(raid.Look(1), "pending");
  raid.progress->SetWaveIndicatorComplete();
  EXPECT_EQ(raid.Look(0), "complete");
  // The second call moves on to indicator 1, although it was not made current first;
  // indicatorNumber ends at 2, the next one due.
  raid.progress->SetWaveIndicatorComplete();
  EXPECT_EQ(raid.Look(1), "complete") << "pending straight to complete";
  EXPECT_EQ(raid.Look(2), "pending");
  EXPECT_EQ(raid.progress->indicatorNumber, 2);
}

}  // namespace
