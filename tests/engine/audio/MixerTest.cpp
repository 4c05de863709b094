#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

constexpr int kMixerRate = AudioClip::kSampleRate;

// A constant level: what a voice adds is then its gain, sample for sample.
std::vector<float> Dc(float level, int n) {
  return std::vector<float>(static_cast<size_t>(n), level);
}

std::vector<float> Mix(Mixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames));
  m.Mix(out.data(), frames);
  return out;
}

}  // namespace

TEST(MixerTest, VoicesAddAndEndWithTheirClip) {
  Mixer m;
  const auto a = Dc(0.1f, 100), b = Dc(0.2f, 50);
  const int ia = m.Play(&a, {});
  const int ib = m.Play(&b, {0.5f});
  EXPECT_NE(ia, ib);
  auto out = Mix(m, 80);
  EXPECT_NEAR(out[0], 0.1f + 0.1f, 1e-6f);
  EXPECT_NEAR(out[60], 0.1f, 1e-6f);
  EXPECT_TRUE(m.IsPlaying(ia));
  EXPECT_FALSE(m.IsPlaying(ib));
  out = Mix(m, 40);
  EXPECT_NEAR(out[19], 0.1f, 1e-6f);
  EXPECT_EQ(out[20], 0.0f);
  EXPECT_EQ(m.activeVoices(), 0);
}

TEST(MixerTest, AFullMixerGivesTheQuietestVoiceOldestFirstToTheNewSound) {
  Mixer m;
  const auto s = Dc(0.01f, kMixerRate);
  std::vector<int> ids;
  for (int i = 0; i < Mixer::kMaxVoices; ++i) ids.push_back(m.Play(&s, {i == 5 || i == 9 ? 0.2f : 1.0f}));
  EXPECT_EQ(m.activeVoices(), Mixer::kMaxVoices);
  // Two equally quiet voices: the older one (5) goes first, then the other (9), then the oldest loud one.
  const int first = m.Play(&s, {});
  EXPECT_FALSE(m.IsPlaying(ids[5]));
  EXPECT_TRUE(m.IsPlaying(ids[9]));
  m.Play(&s, {});
  EXPECT_FALSE(m.IsPlaying(ids[9]));
  m.Play(&s, {});
  EXPECT_FALSE(m.IsPlaying(ids[0]));
  EXPECT_TRUE(m.IsPlaying(first));
  EXPECT_EQ(m.activeVoices(), Mixer::kMaxVoices);
}

TEST(MixerTest, GroupVolumesScaleOnlyTheirOwnVoices) {
  Mixer m;
  const auto s = Dc(0.1f, kMixerRate);
  m.Play(&s, {1.0f, 1.0f, false, AudioGroup::Effects});
  m.Play(&s, {1.0f, 1.0f, false, AudioGroup::Music});
  m.SetGroupVolume(AudioGroup::Effects, 0.0f);
  m.SetGroupVolume(AudioGroup::Music, 0.5f);
  Mix(m, 100);  // the change ramps over one block
  const auto out = Mix(m, 100);
  EXPECT_NEAR(out[50], 0.05f, 1e-6f);
  m.SetGroupVolume(AudioGroup::Music, 7.0f);
  EXPECT_EQ(m.groupVolume(AudioGroup::Music), 1.0f);
}

TEST(MixerTest, PausedMixesSilenceAndResumesWhereItStopped) {
  Mixer m;
  std::vector<float> ramp(200);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) * 1e-3f;
  m.Play(&ramp, {});
  Mix(m, 50);
  m.SetPaused(true);
  for (float v : Mix(m, 500)) ASSERT_EQ(v, 0.0f);
  m.SetPaused(false);
  EXPECT_NEAR(Mix(m, 1)[0], 0.050f, 1e-6f);
}

TEST(MixerTest, PitchPlaysFasterAndLoopsWrap) {
  Mixer m;
  std::vector<float> ramp(100);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) * 1e-3f;
  const int id = m.Play(&ramp, {1.0f, 2.0f, true});
  auto out = Mix(m, 60);
  EXPECT_NEAR(out[10], 0.020f, 1e-6f);
  EXPECT_NEAR(out[55], 0.010f, 1e-6f);  // position 110 wrapped to 10
  EXPECT_TRUE(m.IsPlaying(id));
  m.Stop(id);
  EXPECT_FALSE(m.IsPlaying(id));
}

TEST(MixerTest, MusicCrossFadesAndTheLayerKeepsInStep) {
  Mixer m;
  const auto lobby = Dc(0.2f, kMixerRate), raid = Dc(0.1f, kMixerRate);
  std::vector<float> layer(static_cast<size_t>(kMixerRate));
  for (size_t i = 0; i < layer.size(); ++i) layer[i] = static_cast<float>(i) / kMixerRate * 0.1f;
  m.PlayMusic(&lobby, 0.0f);
  EXPECT_NEAR(Mix(m, 10)[0], 0.2f, 1e-6f);
  m.PlayMusic(&raid, 0.01f);  // 441 samples
  auto out = Mix(m, 1000);
  EXPECT_NEAR(out[220], 0.15f, 0.002f);  // half way: half of each
  EXPECT_NEAR(out[900], 0.1f, 1e-6f);
  EXPECT_EQ(m.music(), &raid);
  // The same track again changes nothing.
  m.PlayMusic(&raid, 0.5f);
  EXPECT_NEAR(Mix(m, 10)[5], 0.1f, 1e-6f);
  // The raid deck has played 1000 + 10 samples; the layer joins at that point of its own.
  m.SetMusicLayer(&layer, 0.0f);
  out = Mix(m, 1);
  EXPECT_NEAR(out[0], 0.1f + 1010.0f / kMixerRate * 0.1f, 1e-5f);
  // A new track fades the layer out with the old one.
  m.PlayMusic(&lobby, 0.0f);
  EXPECT_NEAR(Mix(m, 10)[5], 0.2f, 1e-6f);
  m.PlayMusic(nullptr, 0.0f);
  EXPECT_EQ(Mix(m, 10)[5], 0.0f);
  EXPECT_EQ(m.music(), nullptr);
}

TEST(MixerTest, TheLimiterPassesQuietSoundAndKeepsLoudUnderFullScale) {
  const float cases[] = {0.0f, 0.3f, -0.59f, 0.6f, 0.9f, 2.0f, -5.0f, 40.0f};
  float before = -2.0f;
  for (float x : cases) {
    const float y = Mixer::Limit(x);
    if (std::abs(x) <= 0.6f) {
      EXPECT_EQ(y, x);
    }
    EXPECT_LT(std::abs(y), 1.0f + 1e-6f) << x;
    EXPECT_EQ(std::signbit(y), std::signbit(x)) << x;
    if (x > 0.0f && x > before) {
      EXPECT_GE(y, Mixer::Limit(before));
    }
    before = x;
  }
  // Sixteen loud voices at once still stay under full scale.
  Mixer m;
  const auto loud = Dc(0.9f, 100);
  for (int i = 0; i < Mixer::kMaxVoices; ++i) m.Play(&loud, {});
  for (float v : Mix(m, 100)) ASSERT_LE(std::abs(v), 1.0f);
}

// A run nobody hears skips the samples; what the game can ask of the voices, and the mix once
// someone listens again, must be what mixing would have left.
TEST(MixerTest, SkippingMovesOnExactlyAsMixingDoes) {
  const auto shortClip = Dc(0.1f, 300), loopClip = Dc(0.05f, 170), tune = Dc(0.2f, 500),
             other = Dc(0.3f, 400);
  Mixer mixed, skipped;
  std::vector<int> ids;
  for (Mixer* m : {&mixed, &skipped}) {
    ids.push_back(m->Play(&shortClip, {.volume = 0.8f, .pitch = 1.3f}));
    ids.push_back(m->Play(&loopClip, {.volume = 0.5f, .pitch = 0.7f, .loop = true}));
    ids.push_back(m->Play(&shortClip, {.volume = 1.0f, .pitch = 1.0f}));
    m->PlayMusic(&tune, 0.01f);
  }
  for (int block : {64, 1, 235, 7, 512, 100}) {
    Mix(mixed, block);
    skipped.Skip(block);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(mixed.IsPlaying(ids[i]), skipped.IsPlaying(ids[i + 3])) << block;
    EXPECT_EQ(mixed.activeVoices(), skipped.activeVoices());
  }
  for (Mixer* m : {&mixed, &skipped}) m->PlayMusic(&other, 0.005f);
  Mix(mixed, 300);
  skipped.Skip(300);
  const auto a = Mix(mixed, 200), b = Mix(skipped, 200);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-4f) << "sample " << i;
}
