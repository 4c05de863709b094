#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class AudioClip;
class SoundSource;

/// The running sound: the mixer, the device it plays through, the sound sources in the scene
/// and, when asked, a recording of everything mixed. The runner owns one and advances it by
/// each frame's time, whether simulated or real, so a headless run makes exactly the sound a
/// player would have heard, sample for sample.
class AudioSystem {
 public:
  struct Options {
    /// Open the platform's device on the first advance (false: mix silently).
    bool device = false;
    /// Keep every mixed sample for WriteWav.
    bool record = false;
    /// Seed of the pitch jitter's generator (kept apart from the game's).
    uint64_t seed = 0;
  };
  explicit AudioSystem(Options options);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The system Audio and SoundSource play through, or nullptr.
  static AudioSystem* Current();
  static void SetCurrent(AudioSystem* system);

  /// Mixes `seconds` more of sound (a fraction of a sample carries to the next call, so any
  /// frame time adds up exactly) and sends it to the device and the recording.
  void Advance(double seconds);
  /// Silence while the game is paused or hidden; sound resumes where it stopped.
  void SetPaused(bool paused) { _mixer.SetPaused(paused); }

  /// The clip at content/audio/<name>, or nullptr (logged once) when it is missing or broken.
  const AudioClip* FindClip(const std::string& name);
  /// The listener's place: the main camera's position (the origin without one).
  Vector3 listener() const;
  /// The generator of pitch jitter.
  Random& jitter() { return _jitter; }
  Mixer& mixer() { return _mixer; }

  /// Every sample mixed so far, when recording.
  const std::vector<int16_t>& recording() const { return _recording; }
  /// Writes the recording as a 16-bit mono WAV file; throws std::runtime_error on failure.
  void WriteWav(const std::string& path) const;
  /// The bytes of a 16-bit mono WAV file of `samples` at `sampleRate`.
  static std::string WavBytes(const std::vector<int16_t>& samples, int sampleRate);

  /// A sound source joins on enable and leaves on disable (SoundSource's engine hooks).
  void AddSource(SoundSource& s);
  void RemoveSource(SoundSource& s);

 private:
  void UpdateSources();

  Options _options;
  Mixer _mixer;
  std::unique_ptr<AudioBackend> _backend;
  bool _opened = false;
  Random _jitter;
  double _carry = 0.0;
  std::vector<float> _block;
  std::vector<int16_t> _pcm;
  std::vector<int16_t> _recording;
  std::vector<Ref<SoundSource>> _sources;
  std::vector<std::string> _missing;
};

}  // namespace engine
