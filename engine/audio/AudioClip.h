#pragma once
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/content/Asset.h"

namespace engine {

/// Which volume a sound answers to.
HK_ENUM(AudioGroup, Effects, Music)

/// A sound (content/audio/<name>.json), made by the synthesizer the first time it is played:
/// an effect from stacked layers, or a music loop from note tracks at a tempo. Either way the
/// result is normalised to `peak`, so authored levels never clip and clips sit together.
class AudioClip : public Asset {
 public:
  /// The output rate every clip is rendered at and the mixer runs at.
  static constexpr int kSampleRate = 44100;

  AudioGroup group = AudioGroup::Effects;
  /// Plays round and round (music; a SoundSource's hum).
  bool loop = false;
  /// Highest sample level after rendering, above 0 and below 1.
  float peak = 0.7f;
  /// An effect's layers, mixed from their delays.
  std::vector<SynthLayer> layers;
  /// A music loop: beats a minute, steps a beat and the tracks.
  float tempo = 120.0f;
  int stepsPerBeat = 2;
  std::vector<NoteTrack> tracks;
  /// Seed of the clip's noise (so two clips of the same layers hiss differently).
  int seed = 1;

  /// The rendered mono samples at kSampleRate (rendered on the first call).
  const std::vector<float>& samples() const;
  /// Seconds of one play.
  float length() const { return static_cast<float>(samples().size()) / kSampleRate; }

  /// Layers or tracks (not both, not neither), every parameter in range, notes that parse and
  /// tracks whose lengths divide the loop.
  void Validate() const override;

  static void Bind(Binder<AudioClip>& b);

 private:
  mutable std::vector<float> _samples;
  mutable bool _rendered = false;
};

}  // namespace engine
