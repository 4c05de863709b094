/*
 * Renders oscillator layers and note strings into mono float samples, always by adding into a
 * buffer so that sounds mix. RenderPattern splits each track's text into tokens, turns a note into
 * a pitch ratio through NoteFrequency, calls RenderLayer once per note, and at last folds the
 * release tails back into the loop. The renderers do not check their input: SynthLayer::Check and
 * CountSteps are where bad values throw, and rendering relies on them, for instance when it
 * divides by the attack or by an instrument's frequency.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A small generator of its own: noise must not draw from any game generator, and the same
// seed must give the same hiss everywhere.
struct NoiseSource {
  uint32_t state;
  // Zero would stay zero through every xorshift step in Next and give a constant output, so a zero
  // seed is replaced.
  explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The state divided by 2^31 lies between 0 and 2, so the result lies between -1 and 1: a state
    // of 0x40000000 gives 0.5 - 1 = -0.5.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Both bounds are accepted values. Finiteness needs its own test because NaN compares false with
// either bound and would pass.
void CheckRange(const std::string& at, const char* field, float v, float lo, float hi) {
  if (!std::isfinite(v) || v < lo || v > hi)
    throw ContentError(at + field + ": expected a value from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ", got " + std::to_string(v));
}

// Envelope level `t` seconds into a layer held for `hold` seconds.
float Envelope(const SynthLayer& l, float hold, float t) {
  // Level while the note is held. With attack 0.005, decay 0.05 and sustain 0.6, u = 0.03 is 0.025
  // into the decay, so the level is 1 - 0.4 * 0.5 = 0.8. A decay of 0 never reaches the division,
  // since u is at least 0 by then.
  auto held = [&](float u) {
    if (u < l.attack) return u / l.attack;
    u -= l.attack;
    if (u < l.decay) return 1.0f - (1.0f - l.sustain) * (u / l.decay);
    return l.sustain;
  };
  if (t < hold) return held(t);
  // Returns before the division below when there is no release.
  if (l.release <= 0.0f) return 0.0f;
  const float r = 1.0f - (t - hold) / l.release;
  // The fade starts from the level reached at the end of the hold, not from the sustain level, so
  // a note cut off during its attack does not jump: with attack 0.1 and hold 0.05 it fades from
  // 0.5.
  return r > 0.0f ? held(hold) * r : 0.0f;
}

}  // namespace

void SynthLayer::Check(const std::string& at) const {
  const std::string p = at + ".";
  // The lower bound also keeps RenderPattern's division by the instrument's frequency away from
  // zero.
  CheckRange(p, "frequency", frequency, 10.0f, 20000.0f);
  CheckRange(p, "slide", slide, -48.0f, 48.0f);
  CheckRange(p, "vibratoDepth", vibratoDepth, 0.0f, 12.0f);
  CheckRange(p, "vibratoRate", vibratoRate, 0.0f, 50.0f);
  // A click-free start needs a millisecond of rise.
  CheckRange(p, "attack", attack, 0.001f, 5.0f);
  CheckRange(p, "decay", decay, 0.0f, 5.0f);
  CheckRange(p, "sustain", sustain, 0.0f, 1.0f);
  CheckRange(p, "release", release, 0.0f, 5.0f);
  CheckRange(p, "duration", duration, 0.001f, 30.0f);
  // Zero lies outside the accepted range, so it has to skip the check; a negative cutoff does not
  // skip it and throws.
  if (lowPass != 0.0f) CheckRange(p, "lowPass", lowPass, 20.0f, 20000.0f);
  // A duty of 0 or 1 would hold the square wave at one level for the whole period, which is no
  // tone.
  CheckRange(p, "duty", duty, 0.05f, 0.95f);
  CheckRange(p, "volume", volume, 0.0f, 1.0f);
  CheckRange(p, "delay", delay, 0.0f, 30.0f);
}

void SynthLayer::Bind(Binder<SynthLayer>& b) {
  b.Field("waveform", &SynthLayer::waveform);
  b.Field("frequency", &SynthLayer::frequency);
  b.Field("slide", &SynthLayer::slide);
  b.Field("vibratoDepth", &SynthLayer::vibratoDepth);
  b.Field("vibratoRate", &SynthLayer::vibratoRate);
  b.Field("attack", &SynthLayer::attack);
  b.Field("decay", &SynthLayer::decay);
  b.Field("sustain", &SynthLayer::sustain);
  b.Field("release", &SynthLayer::release);
  b.Field("duration", &SynthLayer::duration);
  b.Field("lowPass", &SynthLayer::lowPass);
  b.Field("duty", &SynthLayer::duty);
  b.Field("volume", &SynthLayer::volume);
  b.Field("delay", &SynthLayer::delay);
}

void NoteTrack::Bind(Binder<NoteTrack>& b) {
  b.Field("instrument", &NoteTrack::instrument);
  b.Field("notes", &NoteTrack::notes);
  b.Field("transpose", &NoteTrack::transpose);
}

namespace {

// One period of a sine, looked up with linear steps between entries: the synthesizer's main
// cost otherwise, and within a hundredth of a percent of the real thing.
constexpr int kSineSize = 4096;
const float* SineTable() {
  static const std::vector<float> table = [] {
    // One entry more than the period has steps: Sine reads t[i + 1], which for i = 4095 is entry
    // 4096.
    std::vector<float> t(kSineSize + 1);
    for (int i = 0; i <= kSineSize; ++i)
      t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
    return t;
  }();
  return table.data();
}

// Expects a phase in periods, from 0 up to but not including 1; at 1 the read of t[i + 1] would
// run past the table. A phase of 0.25 gives x = 1024, exactly the entry of the peak.
float Sine(double phase) {
  const double x = phase * kSineSize;
  const auto i = static_cast<int>(x);
  const float f = static_cast<float>(x - i);
  const float* t = SineTable();
  return t[i] + (t[i + 1] - t[i]) * f;
}

// Pitch moves slowly (slides, vibrato): worked out once every this many samples.
constexpr size_t kControlStep = 16;

}  // namespace

// A negative startSeconds selects the layer's own delay, and a length of 0 or less its own
// duration. The buffer only grows, and sums are not clamped, so stacked layers can exceed 1.
void Synth::RenderLayer(const SynthLayer& l, int sampleRate, uint32_t noiseSeed, std::vector<float>& out,
                        double startSeconds, float pitchScale, float length) {
  const double start = startSeconds >= 0.0 ? startSeconds : l.delay;
  const float hold = length > 0.0f ? length : l.duration;
  const float total = hold + l.release;
  const auto first = static_cast<size_t>(std::llround(start * sampleRate));
  const auto count = static_cast<size_t>(std::ceil(static_cast<double>(total) * sampleRate));
  if (out.size() < first + count) out.resize(first + count, 0.0f);

  NoiseSource noise(noiseSeed);
  const double dt = 1.0 / sampleRate;
  // One-pole low-pass: cheap, and enough to take the fizz off square and noise layers.
  const float a = l.lowPass > 0.0f ? 1.0f - std::exp(static_cast<float>(-kTwoPi * l.lowPass * dt)) : 1.0f;
  // Periods per sample: 441 Hz at 44100 samples a second is 0.01, a period of 100 samples.
  const double base = static_cast<double>(l.frequency * pitchScale) * dt;
  double phase = 0.0, step = base;
  float held = noise.Next(), y = 0.0f;
  float* dst = out.data() + first;
  for (size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(static_cast<double>(i) * dt);
    if (i % kControlStep == 0 && (l.slide != 0.0f || l.vibratoDepth != 0.0f)) {
      // The slide spreads over hold and release together. The fmod keeps the vibrato phase below
      // 1, as Sine requires.
      const float semis =
          l.slide * std::min(1.0f, t / total) + l.vibratoDepth * Sine(std::fmod(l.vibratoRate * t, 1.0));
      // Worked out from base each time, so no error builds up. A slide of 12 is at 6 semitones
      // halfway through, which multiplies the step by about 1.414.
      step = base * std::exp2(semis / 12.0);
    }
    float x = 0.0f;
    switch (l.waveform) {
      case Waveform::Sine:
        x = Sine(phase);
        break;
      case Waveform::Square:
        x = phase < l.duty ? 1.0f : -1.0f;
        break;
      case Waveform::Saw:
        x = static_cast<float>(2.0 * phase - 1.0);
        break;
      case Waveform::Triangle:
        // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, and back.
        x = static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
        break;
      case Waveform::Noise:
        x = held;
        break;
    }
    phase += step;
    if (phase >= 1.0) {
      // A high pitch with an upward slide can step more than a whole period per sample, so all
      // whole periods are dropped: 2.4 becomes 0.4. The phase must be below 1 again before the
      // next Sine call.
      phase -= std::floor(phase);
      held = noise.Next();
    }
    y += a * (x - y);
    // The envelope is applied after the filter, so the filter's lag cannot stretch a sound beyond
    // its release.
    dst[i] += y * l.volume * Envelope(l, hold, t);
  }
}

// Takes a letter in either case, an optional '#' or 'b', and one octave digit from 0 to 8. "Bb5"
// gives 11 - 1 = 10 semitones, note number 12 * 6 + 10 = 82, and so 440 * 2^(13/12), about 932 Hz.
// An accidental may cross the octave: "Cb4" is the same pitch as "B3".
float Synth::NoteFrequency(const std::string& token) {
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (token.size() < 2) return -1.0f;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(token[0])));
  if (letter < 'A' || letter > 'G') return -1.0f;
  int semis = kSemis[letter - 'A'];
  size_t i = 1;
  if (token[i] == '#' || token[i] == 'b') {
    semis += token[i] == '#' ? 1 : -1;
    ++i;
  }
  // Exactly one character must be left for the octave, so "C#" and "C10" are both refused.
  if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return -1.0f;
  const int midi = 12 * (token[i] - '0' + 1) + semis;
  return 440.0f * static_cast<float>(std::exp2((midi - 69) / 12.0));
}

namespace {
std::vector<std::string> Tokens(const std::string& notes) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : notes) {
    // Bars ("|") are for the reader only.
    if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
      // Skipping an empty token lets runs of spaces and bars count as one separator: "C4 | E4" is
      // two steps.
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}
}  // namespace

int Synth::CountSteps(const std::string& notes, const std::string& at) {
  const auto tokens = Tokens(notes);
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    if (t == "." || t == "-") {
      // Only a hold at the very start is refused. One after a rest is accepted, and RenderPattern
      // plays it as more silence.
      if (t == "-" && i == 0) throw ContentError(at + ": a hold (\"-\") needs a note before it");
      continue;
    }
    if (NoteFrequency(t) < 0.0f)
      throw ContentError(at + ": step " + std::to_string(i + 1) + " is " + JsonText::Quote(t, 20) +
                         ", expected a note such as C4, F#3 or Bb5, \".\" (rest) or \"-\" (hold)");
  }
  return static_cast<int>(tokens.size());
}

std::vector<float> Synth::RenderPattern(const std::vector<NoteTrack>& tracks, float tempo, int stepsPerBeat,
                                        int sampleRate, uint32_t noiseSeed) {
  // Seconds per step: tempo 120 with 4 steps a beat gives 0.125, so 16 steps make a loop of 2
  // seconds.
  const double step = 60.0 / static_cast<double>(tempo) / stepsPerBeat;
  size_t steps = 0;
  for (const auto& tr : tracks) steps = std::max(steps, Tokens(tr.notes).size());
  const auto loop = static_cast<size_t>(std::llround(static_cast<double>(steps) * step * sampleRate));
  // With no steps there is nothing to play, and the fold at the end would take a remainder by
  // zero.
  if (loop == 0) return {};
  std::vector<float> out(loop, 0.0f);
  uint32_t seed = noiseSeed;
  for (const auto& tr : tracks) {
    const auto tokens = Tokens(tr.notes);
    if (tokens.empty()) continue;
    // A shorter track repeats through the loop (a one-bar beat under a four-bar tune).
    for (size_t s = 0; s < steps; ++s) {
      const std::string& t = tokens[s % tokens.size()];
      if (t == "." || t == "-") continue;
      // Counts the note's own step plus the holds after it, stopping at the loop's end: in "C4 - -
      // E4" the C4 lasts 3 steps.
      size_t hold = 1;
      while (s + hold < steps && tokens[(s + hold) % tokens.size()] == "-") ++hold;
      const float f = NoteFrequency(t) * static_cast<float>(std::exp2(tr.transpose / 12.0));
      // The explicit start and length override the instrument's delay and duration, and the ratio
      // cancels its frequency, leaving f. Each note takes the next seed, so noise notes differ
      // from one another yet repeat from run to run.
      Synth::RenderLayer(tr.instrument, sampleRate, seed++, out, static_cast<double>(s) * step,
                         f / tr.instrument.frequency, static_cast<float>(static_cast<double>(hold) * step));
    }
  }
  // Release tails past the loop's end belong to its start when it plays round.
  for (size_t i = loop; i < out.size(); ++i) out[i % loop] += out[i];
  // Must follow the fold, since it discards the tails.
  out.resize(loop);
  return out;
}

}  // namespace engine
