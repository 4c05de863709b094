/*
 * Plays generated tones through an AudioSystem and judges them by the samples it records. The
 * static Audio calls go to the system that was last made current; Advance then mixes the given
 * number of seconds onto the recording, and Rms measures the loudness of a stretch of it. The
 * fixture supplies the tones and a camera from which distances are measured. Volumes and the
 * vibration switch outlive a test, so TearDown puts them back. Other tests cover the WAV bytes,
 * the SoundSource component and the vibration count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/AllModules.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

constexpr int kSystemRate = AudioClip::kSampleRate;

// A second-long tone, put into the database as content/audio/<name> would be.
AudioClip& PutTone(AssetDatabase& db, const std::string& name, bool loop = false) {
  auto clip = std::make_unique<AudioClip>();
  clip->layers.resize(1);
  clip->layers[0].duration = 1.0f;
  clip->layers[0].sustain = 1.0f;
  clip->loop = loop;
  // Taken before the move, because the pointer is null afterwards.
  AudioClip& c = *clip;
  db.Put("audio/" + name, std::move(clip));
  return c;
}

// Root mean square of the samples in [from, to), scaled so that full scale is 1. The end is cut to
// the recording's length, so SIZE_MAX means up to the end, and an empty range gives 0 instead of
// dividing by zero.
float Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0.0;
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)) / 32768.0) : 0.0f;
}

class AudioSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    Debug::SetConsole(false);
    Debug::SetSink([this](Debug::Level l, const std::string& m) {
      if (l != Debug::Level::Info) errors.push_back(m);
    });
    AssetDatabase::SetCurrent(&db);
    PutTone(db, "tone");
    PutTone(db, "hum", true);
    auto& cam = engine.activeScene().CreateObject("Main Camera");
    cam.AddComponent<Camera>();
    AudioSystem::SetCurrent(&audio);
  }
  void TearDown() override {
    // The system and the database are members of the fixture, so the global pointers must be
    // cleared before these die.
    AudioSystem::SetCurrent(nullptr);
    AssetDatabase::SetCurrent(nullptr);
    Debug::SetSink(nullptr);
    Audio::SetEffectsVolume(1.0f);
    Audio::SetMusicVolume(1.0f);
    Audio::SetVibrationEnabled(true);
  }

  std::vector<std::string> errors;
  AssetDatabase db;
  Engine engine{1.0f / 60.0f, 1};
  AudioSystem audio{{false, true, 7}};
};

}  // namespace

TEST_F(AudioSystemTest, AnyFrameTimeAddsUpToExactlyTheSamplesOfTheRun) {
  for (int i = 0; i < 600; ++i) audio.Advance(1.0 / 60.0);
  EXPECT_EQ(audio.recording().size(), static_cast<size_t>(10 * kSystemRate));
  AudioSystem odd({false, true, 0});
  // Seventy steps of 1/7 s also make 10 s. Neither 1/60 nor 1/7 is exact in binary, so rounding
  // must not lose or add a sample over the run.
  for (int i = 0; i < 70; ++i) odd.Advance(1.0 / 7.0);
  EXPECT_EQ(odd.recording().size(), static_cast<size_t>(10 * kSystemRate));
}

TEST_F(AudioSystemTest, OneShotsFallOffWithTheDistanceFromTheCamera) {
  const struct {
    float distance;
    float level;
  } cases[] = {{0.0f, 1.0f},
               {Audio::kMinDistance, 1.0f},
               {2 * Audio::kMinDistance, 0.5f},
               {Audio::kMaxDistance, 0.0f},
               {1000.0f, 0.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(Audio::Falloff(c.distance, Audio::kMinDistance, Audio::kMaxDistance), c.level, 1e-6f)
        << c.distance;

  // Quiet enough together to stay below the limiter's knee.
  Audio::PlayOneShot("tone", 0.5f, 0.0f, Vector3{0.0f, 0.0f, 2 * Audio::kMinDistance});
  audio.Advance(0.5);
  const float half = Rms(audio.recording(), 0, kSystemRate / 2);
  Audio::PlayOneShot("tone", 0.5f, 0.0f, Vector3{0.0f, 0.0f, 1.0f});
  audio.Advance(0.5);
  // Only the near one plays now (the far one has half a second left at half the level).
  const float both = Rms(audio.recording(), kSystemRate / 2, kSystemRate);
  // The far voice sounds at 0.5 * 0.5 = 0.25 in both halves, and the near one adds 0.5 in the
  // second: (0.25 + 0.5) / 0.25 = 3.
  EXPECT_NEAR(both / half, 3.0f, 0.1f);
  Audio::PlayOneShot("tone", 1.0f, 0.0f, Vector3{0.0f, 0.0f, 500.0f});
  EXPECT_EQ(audio.mixer().activeVoices(), 2);
}

TEST_F(AudioSystemTest, VolumesPausingAndMissingClips) {
  Audio::SetEffectsVolume(0.0f);
  Audio::PlayOneShot("tone");
  audio.Advance(0.1);
  EXPECT_EQ(Rms(audio.recording(), 0, SIZE_MAX), 0.0f);
  // No new sound is started here. The tone from before has been running silently and becomes
  // audible when the volume returns.
  Audio::SetEffectsVolume(1.0f);
  audio.Advance(0.1);
  // Leaves out the first 100 samples after the change, because a group volume ramps to its new
  // value instead of jumping.
  EXPECT_GT(Rms(audio.recording(), kSystemRate / 10 + 100, SIZE_MAX), 0.1f);
  audio.SetPaused(true);
  // Marks where the pause begins, so that the tone recorded before it is not measured.
  const size_t at = audio.recording().size();
  audio.Advance(0.2);
  EXPECT_EQ(Rms(audio.recording(), at, SIZE_MAX), 0.0f);

  Audio::PlayOneShot("no_such_sound");
  Audio::PlayOneShot("no_such_sound");
  // Two attempts to play the same missing clip may be reported only once.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("audio/no_such_sound"), std::string::npos) << errors[0];
}

TEST_F(AudioSystemTest, PitchJitterRepeatsForTheSameSeedAndLeavesTheGameGeneratorAlone) {
  AudioSystem a({false, true, 3}), b({false, true, 3}), c({false, true, 4});
  for (AudioSystem* s : {&a, &b, &c}) {
    AudioSystem::SetCurrent(s);
    // A copy of the game's generator taken before the sounds. If playing them drew a number from
    // the global one, the next values of the two would differ.
    Random copy = Random::Global();
    for (int i = 0; i < 5; ++i) {
      Audio::PlayOneShot("tone", 1.0f, 0.3f);
      s->Advance(0.05);
    }
    EXPECT_EQ(Random::Global().NextU32(), copy.NextU32());
  }
  // Puts the fixture's system back before the three local ones go out of scope, so the current
  // pointer does not dangle.
  AudioSystem::SetCurrent(&audio);
  EXPECT_EQ(a.recording(), b.recording());
  EXPECT_NE(a.recording(), c.recording());
}

TEST_F(AudioSystemTest, TheWavFileHoldsTheRecordingAsSixteenBitMono) {
  const std::vector<int16_t> samples{0, 1, -1, 32767, -32768};
  const std::string wav = AudioSystem::WavBytes(samples, kSystemRate);
  // A 44-byte header and five samples of two bytes each.
  ASSERT_EQ(wav.size(), 44u + 10u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  uint32_t rate = 0, dataBytes = 0;
  uint16_t channels = 0, bits = 0;
  // The fixed offsets are those of the plain 44-byte header: channels at 22, rate at 24, bits per
  // sample at 34, data size at 40.
  std::memcpy(&channels, wav.data() + 22, 2);
  std::memcpy(&rate, wav.data() + 24, 4);
  std::memcpy(&bits, wav.data() + 34, 2);
  std::memcpy(&dataBytes, wav.data() + 40, 4);
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(rate, static_cast<uint32_t>(kSystemRate));
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(dataBytes, 10u);
  int16_t last = 0;
  // The fifth sample starts at 44 + 4 * 2 = 52.
  std::memcpy(&last, wav.data() + 52, 2);
  EXPECT_EQ(last, -32768);
}

TEST_F(AudioSystemTest, ASoundSourcePlaysWhileEnabledAndFollowsItsDistance) {
  auto& go = engine.activeScene().CreateObject("Campfire");
  auto& src = go.AddComponent<SoundSource>();
  EXPECT_FALSE(src.isPlaying());  // enabled before it had a clip
  src.clip = &dynamic_cast<AudioClip&>(db.Load("audio/hum"));
  src.Play();
  EXPECT_TRUE(src.isPlaying());
  go.transform().SetPosition({0.0f, 0.0f, 2 * src.minDistance});
  EXPECT_NEAR(src.currentLevel(), 0.5f, 1e-6f);
  audio.Advance(2.0);  // loops past the clip's length
  EXPECT_TRUE(src.isPlaying());
  go.SetActive(false);
  EXPECT_FALSE(src.isPlaying());
  // Must be set before the object is activated again, since it is the activation that starts the
  // sound.
  src.playOnEnable = true;
  go.SetActive(true);
  EXPECT_TRUE(src.isPlaying());
  src.spatial = false;
  // The object is still at twice the minimum distance; without spatial sound that no longer lowers
  // the level.
  EXPECT_EQ(src.currentLevel(), 1.0f);
}

TEST_F(AudioSystemTest, VibrationIsCountedOnlyWhileAllowed) {
  // The count runs on across tests, so only the difference matters. Of the three calls one counts:
  // the second is switched off and the third has length 0.
  const int before = Audio::vibrations();
  Audio::Vibrate(40);
  Audio::SetVibrationEnabled(false);
  Audio::Vibrate(40);
  Audio::SetVibrationEnabled(true);
  Audio::Vibrate(0);
  EXPECT_EQ(Audio::vibrations(), before + 1);
}
