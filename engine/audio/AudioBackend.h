#pragma once
#include <cstdint>
#include <memory>

namespace engine {

/// Where the mixed sound goes: a device of the platform's sound library. Without one (a
/// headless run, a machine with no sound) the audio system keeps mixing and sends nothing,
/// so every run takes the same path through the mixer.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Queues 16-bit mono samples at the mixer's rate for playing.
  virtual void Submit(const int16_t* samples, int count) = 0;

  /// The platform's device (OpenAL where the build has it), or nullptr when there is none
  /// or it cannot be opened; never throws.
  static std::unique_ptr<AudioBackend> OpenDevice(int sampleRate);
};

}  // namespace engine
