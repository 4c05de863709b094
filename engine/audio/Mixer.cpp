/*
 * Sums effect voices and music decks into one block, then bends the sum through the limiter. A
 * voice is free when its samples pointer is null; a deck lives in a list until it has faded to
 * zero. Volume calls only set targets, and the gains move toward them while blocks are mixed. Skip
 * must leave voices and decks where Mix would, so a change to how one advances belongs in the
 * other too. Samples are borrowed, not copied.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Returns 0, the id of no voice, for null or empty samples. Otherwise it takes the first free
// slot, or steals one.
int Mixer::Play(const std::vector<float>* samples, const VoiceParams& p) {
  if (!samples || samples->empty()) return 0;
  Voice* slot = nullptr;
  for (auto& v : _voices)
    if (!v.samples) {
      slot = &v;
      break;
    }
  if (!slot) {
    // Every voice busy: the quietest gives way, the oldest of equals, so a burst of hits
    // never silences the horn that started the wave.
    slot = &_voices[0];
    for (auto& v : _voices) {
      // Compares levels after the group volume: 0.8 in a group at 0.25 counts as 0.2 and gives way
      // before 0.3 in a group at 1.
      const float a = v.volume * groupVolume(v.group), b = slot->volume * groupVolume(slot->group);
      if (a < b || (a == b && v.order < slot->order)) slot = &v;
    }
  }
  *slot = Voice{};
  slot->samples = samples;
  // The lower bound keeps the position moving forward. The range is three octaves either way.
  slot->pitch = std::clamp(p.pitch, 0.125f, 8.0f);
  slot->volume = std::max(0.0f, p.volume);
  // Starts at its full level rather than ramping from 0, which would soften the attack.
  slot->gain = slot->volume * groupVolume(p.group);
  slot->loop = p.loop;
  slot->group = p.group;
  slot->id = _nextId++;
  if (_nextId <= 0) _nextId = 1;
  slot->order = _started++;
  return slot->id;
}

// Cuts at once, without a fade, and frees the slot.
void Mixer::Stop(int id) {
  for (auto& v : _voices)
    if (v.samples && v.id == id) v.samples = nullptr;
}

bool Mixer::IsPlaying(int id) const {
  return id != 0 &&
         std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) { return v.samples && v.id == id; });
}

void Mixer::SetVoiceVolume(int id, float volume) {
  for (auto& v : _voices)
    if (v.samples && v.id == id) v.volume = std::max(0.0f, volume);
}

int Mixer::activeVoices() const {
  return static_cast<int>(
      std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.samples; }));
}

void Mixer::SetGroupVolume(AudioGroup group, float volume) {
  _groupVolume[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

// The gain change per sample for a full fade: 1 s gives 1/44100. With no fade time the step is 1,
// the whole range in one sample.
float Mixer::FadeStep(float fadeSeconds) {
  return fadeSeconds > 0.0f ? 1.0f / (fadeSeconds * AudioClip::kSampleRate) : 1.0f;
}

// At most one main deck has a target above 0, because PlayMusic zeroes all targets before adding a
// deck. Tracks fading out are not reported.
const std::vector<float>* Mixer::music() const {
  for (const auto& d : _decks)
    if (!d.layer && d.target > 0.0f) return d.samples;
  return nullptr;
}

// Old decks fade from whatever gain they have reached. Going back to a track that is fading out
// starts it afresh in a new deck.
void Mixer::PlayMusic(const std::vector<float>* samples, float fadeSeconds) {
  if (samples && samples->empty()) samples = nullptr;
  if (samples && music() == samples) return;
  const float step = FadeStep(fadeSeconds);
  for (auto& d : _decks) {
    d.target = 0.0f;
    d.step = step;
  }
  if (!samples) return;
  Deck d;
  d.samples = samples;
  d.gain = fadeSeconds > 0.0f ? 0.0f : 1.0f;
  d.step = step;
  _decks.push_back(d);
}

void Mixer::SetMusicLayer(const std::vector<float>* samples, float fadeSeconds) {
  if (samples && samples->empty()) samples = nullptr;
  const float step = FadeStep(fadeSeconds);
  bool kept = false;
  for (auto& d : _decks) {
    if (!d.layer) continue;
    // A matching layer, even one fading out, is turned round from its present gain and position
    // instead of being started twice.
    if (samples && d.samples == samples && !kept) {
      d.target = 1.0f;
      kept = true;
    } else {
      d.target = 0.0f;
    }
    d.step = step;
  }
  if (!samples || kept) return;
  Deck d;
  d.samples = samples;
  d.layer = true;
  d.gain = fadeSeconds > 0.0f ? 0.0f : 1.0f;
  d.step = step;
  // In step with the main track: a layer of the same length starts where the tune is.
  for (const auto& m : _decks)
    if (!m.layer && m.target > 0.0f) d.position = m.position % samples->size();
  _decks.push_back(d);
}

// Adds one voice to the block, ramping its gain evenly: from 0.2 to 0.7 over 500 frames is 0.001 a
// sample. Needs frames above 0, which Mix ensures.
void Mixer::MixVoice(Voice& v, float* out, int frames) {
  const std::vector<float>& s = *v.samples;
  const double n = static_cast<double>(s.size());
  const float target = v.volume * groupVolume(v.group);
  const float dg = (target - v.gain) / static_cast<float>(frames);
  float g = v.gain;
  double pos = v.position;
  const double step = v.pitch;
  for (int i = 0; i < frames; ++i) {
    if (pos >= n) {
      if (!v.loop) {
        v.samples = nullptr;
        return;
      }
      // A high pitch can pass a short loop several times in one step: position 10 in a loop of 3
      // becomes 1.
      pos -= n * std::floor(pos / n);
    }
    // Reads between samples: position 2.25 with 0.4 at index 2 and 0.8 at index 3 gives 0.5.
    const auto k = static_cast<size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(k));
    const float a = s[k];
    // The sample after the last is the first again for a loop, silence for a one-shot.
    const float b = k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : 0.0f);
    g += dg;
    out[i] += (a + (b - a) * frac) * g;
    pos += step;
  }
  v.position = pos;
  // Set exactly, so rounding in the summed steps does not build up.
  v.gain = target;
}

void Mixer::MixDeck(Deck& d, float* out, int frames) {
  const std::vector<float>& s = *d.samples;
  const float level = groupVolume(AudioGroup::Music);
  for (int i = 0; i < frames; ++i) {
    // The min and max stop the gain exactly on its target; DropSilentDecks compares with 0 and
    // relies on it.
    if (d.gain < d.target)
      d.gain = std::min(d.target, d.gain + d.step);
    else if (d.gain > d.target)
      d.gain = std::max(d.target, d.gain - d.step);
    out[i] += s[d.position] * d.gain * level;
    if (++d.position == s.size()) d.position = 0;
  }
}

// The curve leaves the knee with slope 1, so there is no corner. An input of 1.0 comes out near
// 0.905.
float Mixer::Limit(float x) {
  constexpr float knee = 0.6f;
  const float a = std::abs(x);
  if (a <= knee) return x;
  const float bent = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
  return x < 0.0f ? -bent : bent;
}

void Mixer::Mix(float* out, int frames) {
  // Cleared before the pause test, so a paused block is silence and not old data.
  std::fill(out, out + frames, 0.0f);
  if (_paused || frames <= 0) return;
  for (auto& v : _voices)
    if (v.samples) MixVoice(v, out, frames);
  for (auto& d : _decks) MixDeck(d, out, frames);
  DropSilentDecks();
  for (int i = 0; i < frames; ++i) out[i] = Limit(out[i]);
}

void Mixer::Skip(int frames) {
  if (_paused || frames <= 0) return;
  for (auto& v : _voices) {
    if (!v.samples) continue;
    const double n = static_cast<double>(v.samples->size());
    // Mix tests the position before each sample, so a one-shot ends in this block when its
    // last sample's position is already past the end.
    const double last = v.position + static_cast<double>(v.pitch) * (frames - 1);
    if (last >= n && !v.loop) {
      v.samples = nullptr;
      continue;
    }
    double pos = v.position + static_cast<double>(v.pitch) * frames;
    if (v.loop && pos >= n) pos -= n * std::floor(pos / n);
    v.position = pos;
    v.gain = v.volume * groupVolume(v.group);
  }
  for (auto& d : _decks) {
    const float change = d.step * static_cast<float>(frames);
    d.gain = d.gain < d.target ? std::min(d.target, d.gain + change) : std::max(d.target, d.gain - change);
    d.position = (d.position + static_cast<size_t>(frames)) % d.samples->size();
  }
  DropSilentDecks();
}

void Mixer::DropSilentDecks() {
  _decks.erase(std::remove_if(_decks.begin(), _decks.end(),
                              [](const Deck& d) { return d.target == 0.0f && d.gain == 0.0f; }),
               _decks.end());
}

}  // namespace engine
