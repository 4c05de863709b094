#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"

namespace engine {

template <class T>
class Binder;

/// The shape of one oscillator period.
HK_ENUM(Waveform, Sine, Square, Saw, Triangle, Noise)

/// One synthesized voice: an oscillator through an ADSR envelope, a pitch slide, vibrato and a
/// one-pole low-pass. Effects stack a few of these (a thud of noise under a pitched ping); a
/// music track plays every note with one. Times in seconds, pitch in Hz, slides in semitones.
struct SynthLayer {
  Waveform waveform = Waveform::Sine;
  /// Starting pitch in Hz (for noise: how often a new random value is drawn).
  float frequency = 440.0f;
  /// Pitch change over the layer's length, in semitones (negative falls).
  float slide = 0.0f;
  /// Vibrato depth in semitones and rate in Hz (depth 0: none).
  float vibratoDepth = 0.0f;
  float vibratoRate = 6.0f;
  /// Envelope: rise to full, fall to the sustain level, hold, fade after `duration`.
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.6f;
  float release = 0.08f;
  /// Seconds from the start to the release (the layer sounds for duration + release).
  float duration = 0.2f;
  /// Low-pass cutoff in Hz; 0 leaves the sound unfiltered.
  float lowPass = 0.0f;
  /// Fraction of a square period spent high (0.5 a plain square).
  float duty = 0.5f;
  /// Peak level of this layer, 0 to 1.
  float volume = 0.5f;
  /// Seconds after the clip's start at which the layer begins.
  float delay = 0.0f;

  /// Seconds from the clip's start to the end of the layer's release.
  float end() const { return delay + duration + release; }
  /// Throws ContentError "<at>.<field>: ..." naming the first field out of range.
  void Check(const std::string& at) const;

  static void Bind(Binder<SynthLayer>& b);
};

/// A voice of a music loop: an instrument and its notes, one token per step. A token is a
/// note name with octave ("C4", "F#3", "Bb5"), "." for a rest, "-" to hold the note before.
struct NoteTrack {
  SynthLayer instrument;
  std::string notes;
  /// Semitones added to every note (an octave down: -12).
  int transpose = 0;

  static void Bind(Binder<NoteTrack>& b);
};

/// Renders layers and note patterns to mono PCM. Pure functions of their inputs: the same
/// parameters give the same samples on every machine and every run (noise comes from a
/// generator seeded by the caller).
class Synth {
 public:
  /// Adds one layer into `out` (which it grows as needed), starting at its delay.
  static void RenderLayer(const SynthLayer& layer, int sampleRate, uint32_t noiseSeed,
                          std::vector<float>& out, double startSeconds = -1.0, float pitchScale = 1.0f,
                          float length = -1.0f);
  /// Every step of the tracks, `stepsPerBeat` steps a beat at `tempo` beats a minute, into a
  /// loop of exactly `loopSeconds` (tails past the end wrap round to its start).
  static std::vector<float> RenderPattern(const std::vector<NoteTrack>& tracks, float tempo, int stepsPerBeat,
                                          int sampleRate, uint32_t noiseSeed);
  /// The number of steps of a note string; throws ContentError "<at>: ..." on a bad token.
  static int CountSteps(const std::string& notes, const std::string& at);
  /// The frequency of a note name ("A4" is 440 Hz), or a negative value when it is none.
  static float NoteFrequency(const std::string& token);
};

}  // namespace engine
