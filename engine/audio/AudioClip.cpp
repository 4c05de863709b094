/*
 * Turns a clip's layers or note tracks into finished samples and refuses settings outside the
 * accepted ranges. Bind ties the content names to the fields, Validate judges their values, and
 * samples() renders on demand. The result is kept, so a field changed after the first samples()
 * call no longer alters the sound.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

namespace engine {

// Renders into the mutable cache, filters, then scales. The high-pass changes the levels, so the
// peak has to be measured after it.
const std::vector<float>& AudioClip::samples() const {
  if (_rendered) return _samples;
  _rendered = true;
  const auto noiseSeed = static_cast<uint32_t>(seed);
  if (!tracks.empty()) {
    _samples = Synth::RenderPattern(tracks, tempo, stepsPerBeat, kSampleRate, noiseSeed);
  } else {
    _samples.clear();
    uint32_t s = noiseSeed;
    // Each layer gets its own noise seed: with seed 1, three layers use 1, 2 and 3, so reordering
    // layers changes their noise.
    for (const auto& l : layers) Synth::RenderLayer(l, kSampleRate, s++, _samples);
  }
  // A square of uneven duty and a slid noise carry an offset that would only eat headroom in
  // the mix: a gentle high-pass (about 10 Hz) takes it out.
  float lastIn = 0.0f, lastOut = 0.0f;
  for (float& v : _samples) {
    // Copied first because v is overwritten in place, and the next step needs the unfiltered
    // value.
    const float in = v;
    v = in - lastIn + 0.9985f * lastOut;
    lastIn = in;
    lastOut = v;
  }
  float top = 0.0f;
  for (float v : _samples) top = std::max(top, std::abs(v));
  // A silent clip has nothing to scale and would divide by zero. A top of 1.4 with peak 0.7 gives
  // k = 0.5.
  if (top > 0.0f) {
    const float k = peak / top;
    for (float& v : _samples) v *= k;
  }
  return _samples;
}

void AudioClip::Validate() const {
  // Written as a negated range so that NaN is refused too.
  if (!(peak > 0.0f && peak < 1.0f))
    throw ContentError("peak: expected a level above 0 and below 1, got " + std::to_string(peak));
  // Equal when both lists are empty or both are filled.
  if (layers.empty() == tracks.empty())
    throw ContentError(layers.empty()
                           ? "layers: expected the layers of an effect or the tracks of a music loop"
                           : "tracks: a clip is an effect (layers) or a music loop (tracks), not both");
  for (size_t i = 0; i < layers.size(); ++i) layers[i].Check("layers[" + std::to_string(i) + "]");
  if (tracks.empty()) return;
  if (!(tempo >= 20.0f && tempo <= 400.0f))
    throw ContentError("tempo: expected 20 to 400 beats a minute, got " + std::to_string(tempo));
  if (stepsPerBeat < 1 || stepsPerBeat > 16)
    throw ContentError("stepsPerBeat: expected 1 to 16, got " + std::to_string(stepsPerBeat));
  std::vector<int> counts;
  int longest = 0;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const std::string at = "tracks[" + std::to_string(i) + "]";
    tracks[i].instrument.Check(at + ".instrument");
    if (tracks[i].transpose < -48 || tracks[i].transpose > 48)
      throw ContentError(at + ".transpose: expected -48 to 48 semitones, got " +
                         std::to_string(tracks[i].transpose));
    const int n = Synth::CountSteps(tracks[i].notes, at + ".notes");
    if (n == 0) throw ContentError(at + ".notes: expected at least one step");
    counts.push_back(n);
    longest = std::max(longest, n);
  }
  // Counts are at least 1 here, so the remainder is defined. In a loop of 16 steps a track of 8
  // passes, while one of 6 leaves 4 over and is refused.
  for (size_t i = 0; i < counts.size(); ++i)
    if (longest % counts[i] != 0)
      throw ContentError("tracks[" + std::to_string(i) + "].notes: " + std::to_string(counts[i]) +
                         " steps do not repeat evenly through the loop's " + std::to_string(longest));
  // For example, 64 steps at 120 beats a minute and 2 steps a beat last 16 s.
  const double seconds = longest * 60.0 / tempo / stepsPerBeat;
  if (seconds > 60.0)
    throw ContentError("tracks: the loop lasts " + std::to_string(seconds) + " s, longer than a minute");
}

void AudioClip::Bind(Binder<AudioClip>& b) {
  b.Field("group", &AudioClip::group);
  b.Field("loop", &AudioClip::loop);
  b.Field("peak", &AudioClip::peak);
  b.Field("layers", &AudioClip::layers);
  b.Field("tempo", &AudioClip::tempo);
  b.Field("stepsPerBeat", &AudioClip::stepsPerBeat);
  b.Field("tracks", &AudioClip::tracks);
  b.Field("seed", &AudioClip::seed);
}

}  // namespace engine
