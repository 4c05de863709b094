#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// How a voice plays: level (before its group's volume), speed (2 is an octave up), looping.
struct VoiceParams {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  AudioGroup group = AudioGroup::Effects;
};

/// Mixes mono voices and music into one output. Knows nothing of objects, devices or files:
/// the audio system feeds it and sends its output on, so a test, a headless run and a phone
/// hear the very same samples.
///
/// Effects play in a fixed set of voices; a sound started when all are busy takes the voice
/// of the quietest (the oldest of equals). Music plays apart from them: a main track that
/// cross-fades to the next one, and a layer kept in step with it (the boss wave's drums over
/// the raid tune). While paused the output is silence and nothing moves on.
class Mixer {
 public:
  static constexpr int kMaxVoices = 16;

  /// Starts `samples` (which must outlive the voice) in a voice; returns its id (never 0).
  int Play(const std::vector<float>* samples, const VoiceParams& params);
  /// Stops a voice; ids of voices that ended or were taken are ignored.
  void Stop(int id);
  /// True while the voice `id` still plays.
  bool IsPlaying(int id) const;
  /// Changes a playing voice's level (ramped over the next mixed block, so it never clicks).
  void SetVoiceVolume(int id, float volume);
  /// Voices playing now.
  int activeVoices() const;

  /// Volume of a group, 0 to 1.
  void SetGroupVolume(AudioGroup group, float volume);
  float groupVolume(AudioGroup group) const { return _groupVolume[static_cast<int>(group)]; }

  /// Cross-fades the main music to `samples` over `fadeSeconds` (nullptr fades it out); the
  /// track already playing is left as it is. A change of track also fades the layer out.
  void PlayMusic(const std::vector<float>* samples, float fadeSeconds);
  /// Fades a layer in, in step with the main track, or out (nullptr).
  void SetMusicLayer(const std::vector<float>* samples, float fadeSeconds);
  /// The main track playing (or fading in), or nullptr.
  const std::vector<float>* music() const;

  /// Silence from now on, every voice and track held where it is, until unpaused.
  void SetPaused(bool paused) { _paused = paused; }
  bool paused() const { return _paused; }

  /// Mixes the next `frames` samples into `out` (overwritten), through the soft limiter.
  void Mix(float* out, int frames);
  /// Moves on by `frames` samples as Mix would, without making them: for runs that neither
  /// play nor record, where the mix would cost more than the rest of the frame.
  void Skip(int frames);

  /// The soft limiter: unchanged below 0.6, then bending smoothly to stay under 1.
  static float Limit(float x);

 private:
  struct Voice {
    const std::vector<float>* samples = nullptr;
    double position = 0.0;
    float pitch = 1.0f;
    float volume = 1.0f;
    float gain = 0.0f;  // what the last block ended at, ramped toward volume * group
    bool loop = false;
    AudioGroup group = AudioGroup::Effects;
    int id = 0;
    uint64_t order = 0;
  };
  struct Deck {
    const std::vector<float>* samples = nullptr;
    size_t position = 0;
    float gain = 0.0f;
    float target = 1.0f;
    float step = 0.0f;  // gain change a sample
    bool layer = false;
  };
  static float FadeStep(float fadeSeconds);
  void MixVoice(Voice& v, float* out, int frames);
  void MixDeck(Deck& d, float* out, int frames);
  void DropSilentDecks();

  std::array<Voice, kMaxVoices> _voices{};
  std::vector<Deck> _decks;
  std::array<float, 2> _groupVolume{1.0f, 1.0f};
  int _nextId = 1;
  uint64_t _started = 0;
  bool _paused = false;
};

}  // namespace engine
