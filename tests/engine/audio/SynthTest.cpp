/*
 * Renders layers, patterns and whole clips to float samples and checks what can be measured in
 * them: length, peak and pitch. Peak and Pitch are the measuring helpers, both working on a range
 * of samples. The last two tests go through AudioClip, first for the errors Validate throws on bad
 * fields and then for the scaling of the finished sound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "engine/core/Errors.h"

using namespace engine;

namespace {

constexpr int kSynthRate = AudioClip::kSampleRate;

// Largest absolute sample in [from, to). The end is cut to the vector's length, and an empty range
// gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0.0f;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// Zero crossings upward a second: the pitch of a plain tone.
float Pitch(const std::vector<float>& s, size_t from, size_t to) {
  // Counts whole crossings, so the result moves in steps of one over the window's length: 4 Hz for
  // a quarter of a second, 10 Hz for a tenth. The range is not cut, so it must lie within the
  // samples and must not be empty.
  int ups = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++ups;
  return static_cast<float>(ups) * kSynthRate / static_cast<float>(to - from);
}

}  // namespace

TEST(SynthTest, NoteNamesGiveEqualTemperedPitches) {
  struct Case {
    const char* note;
    // A negative value marks a name that must be refused: an unknown letter, a missing octave or
    // an octave out of range. Otherwise each semitone is a factor of 2^(1/12), so C4, nine below
    // A4, is 440 * 2^(-9/12) = 261.626.
    float hz;
  } cases[] = {{"A4", 440.0f},   {"A5", 880.0f}, {"C4", 261.626f}, {"F#3", 184.997f}, {"Bb5", 932.328f},
               {"c4", 261.626f}, {"H4", -1.0f},  {"A", -1.0f},     {"A9", -1.0f},     {"A#", -1.0f}};
  for (const auto& c : cases)
    if (c.hz < 0) {
      EXPECT_LT(Synth::NoteFrequency(c.note), 0.0f) << c.note;
    } else {
      EXPECT_NEAR(Synth::NoteFrequency(c.note), c.hz, 0.01f) << c.note;
    }
}

TEST(SynthTest, ALayerSoundsForItsDurationAndReleaseAtItsPitch) {
  SynthLayer l;
  l.frequency = 441.0f;
  l.attack = 0.01f;
  l.decay = 0.0f;
  l.sustain = 1.0f;
  l.duration = 0.5f;
  l.release = 0.1f;
  l.volume = 0.5f;
  l.delay = 0.25f;
  std::vector<float> s;
  Synth::RenderLayer(l, kSynthRate, 1, s);
  // Delay, duration and release add up: 0.25 + 0.5 + 0.1 = 0.85 s.
  EXPECT_NEAR(static_cast<double>(s.size()), kSynthRate * 0.85, 1.0);
  EXPECT_EQ(Peak(s, 0, kSynthRate / 4), 0.0f);
  // This window lies after the attack and before the release, where the level is sustain * volume
  // = 0.5.
  EXPECT_NEAR(Peak(s, kSynthRate / 2, kSynthRate * 3 / 4), 0.5f, 0.01f);
  EXPECT_NEAR(Pitch(s, kSynthRate / 2, kSynthRate * 3 / 4), 441.0f, 8.0f);
  // The release fades to nothing: the last samples are near silent.
  EXPECT_LT(Peak(s, s.size() - 100), 0.01f);
}

TEST(SynthTest, SlideAndLowPassShapeTheSound) {
  SynthLayer l;
  l.frequency = 400.0f;
  l.slide = 12.0f;
  l.duration = 1.0f;
  l.release = 0.0f;
  l.sustain = 1.0f;
  std::vector<float> s;
  Synth::RenderLayer(l, kSynthRate, 1, s);
  // A slide of 12 ends an octave up, at 800 Hz, so the first tenth lies a little above 400 and the
  // last a little below 800. The tolerances also cover the 10 Hz steps of the measurement.
  EXPECT_NEAR(Pitch(s, 0, kSynthRate / 10), 420.0f, 30.0f);
  EXPECT_NEAR(Pitch(s, kSynthRate * 9 / 10, kSynthRate), 780.0f, 40.0f);

  SynthLayer n;
  n.waveform = Waveform::Noise;
  n.frequency = 20000.0f;
  n.duration = 0.5f;
  n.sustain = 1.0f;
  std::vector<float> raw, soft;
  Synth::RenderLayer(n, kSynthRate, 7, raw);
  n.lowPass = 300.0f;
  // Same arguments as the first render except for lowPass, so the filter alone accounts for the
  // lower peak.
  Synth::RenderLayer(n, kSynthRate, 7, soft);
  EXPECT_LT(Peak(soft), Peak(raw) * 0.5f);
}

TEST(SynthTest, APatternLoopsExactlyAndShortTracksRepeat) {
  NoteTrack melody, beat;
  melody.instrument.duration = 0.1f;
  // The bar line is not a step, which leaves eight: notes, holds (-) and rests (.). The two steps
  // of the beat fit into them four times.
  melody.notes = "A4 - C5 . | E5 - - .";
  beat.instrument.waveform = Waveform::Noise;
  beat.notes = "C8 .";
  // 120 beats a minute, 2 steps a beat: 8 steps are 2 s.
  const auto s = Synth::RenderPattern({melody, beat}, 120.0f, 2, kSynthRate, 3);
  // Exact, since a loop that is longer or shorter by even a few samples would drift from its
  // tempo.
  EXPECT_EQ(s.size(), static_cast<size_t>(2 * kSynthRate));
  const auto again = Synth::RenderPattern({melody, beat}, 120.0f, 2, kSynthRate, 3);
  EXPECT_EQ(s, again);
}

TEST(SynthTest, BrokenClipsAreRefusedNamingTheField) {
  struct Case {
    const char* what;
    // Turns a default clip into one with a single fault. Most cases add a layer or a track first,
    // because an empty clip would already be refused for having nothing to play.
    std::function<void(AudioClip&)> change;
    const char* message;
  } cases[] = {
      {"nothing to play", [](AudioClip&) {}, "layers: expected the layers of an effect"},
      {"both",
       [](AudioClip& c) {
         c.layers.resize(1);
         c.tracks.resize(1);
         c.tracks[0].notes = "A4";
       },
       "not both"},
      {"loud",
       [](AudioClip& c) {
         c.layers.resize(1);
         c.peak = 1.0f;
       },
       "peak:"},
      {"no attack",
       [](AudioClip& c) {
         c.layers.resize(2);
         c.layers[1].attack = 0.0f;
       },
       "layers[1].attack:"},
      {"odd filter",
       [](AudioClip& c) {
         c.layers.resize(1);
         c.layers[0].lowPass = 5.0f;
       },
       "layers[0].lowPass:"},
      {"bad note",
       [](AudioClip& c) {
         c.tracks.resize(1);
         // The message counts steps from 1, while tracks and layers are indexed from 0.
         c.tracks[0].notes = "A4 Q2";
       },
       "tracks[0].notes: step 2 is \"Q2\""},
      {"hold first",
       [](AudioClip& c) {
         c.tracks.resize(1);
         c.tracks[0].notes = "- A4";
       },
       "tracks[0].notes: a hold"},
      {"uneven",
       [](AudioClip& c) {
         c.tracks.resize(2);
         c.tracks[0].notes = "A4 . . .";
         // Three steps do not divide the four of the first track, so the shorter one could not
         // repeat to fill the loop.
         c.tracks[1].notes = "A4 . .";
       },
       "tracks[1].notes: 3 steps do not repeat evenly"},
      {"tempo",
       [](AudioClip& c) {
         c.tracks.resize(1);
         c.tracks[0].notes = "A4";
         c.tempo = 0.0f;
       },
       "tempo:"},
      {"instrument",
       [](AudioClip& c) {
         c.tracks.resize(1);
         c.tracks[0].notes = "A4";
         c.tracks[0].instrument.volume = 2.0f;
       },
       "tracks[0].instrument.volume:"},
  };
  for (const auto& c : cases) {
    AudioClip clip;
    c.change(clip);
    try {
      clip.Validate();
      // Reached only if Validate did not throw. It records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(SynthTest, ClipsAreNormalisedToTheirPeak) {
  AudioClip clip;
  clip.layers.resize(3);
  for (auto& l : clip.layers) l.volume = 1.0f;  // three full layers would clip unscaled
  clip.peak = 0.6f;
  clip.Validate();
  // The peak is the target itself and not just an upper limit, so the sum of the three layers is
  // scaled to reach 0.6.
  EXPECT_NEAR(Peak(clip.samples()), 0.6f, 1e-6f);
}
