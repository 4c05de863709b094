/*
 * Resolves clip names through the current AudioSystem and passes their samples to its mixer;
 * without a system, sound calls do nothing. Volume and vibration preferences are kept outside the
 * system, so they can be set and read while none exists.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

namespace {
struct Preferences {
  float music = 1.0f;
  float effects = 1.0f;
  bool vibration = true;
  int vibrations = 0;
};
Preferences& Prefs() {
  static Preferences p;
  return p;
}
}  // namespace

void Audio::PlayOneShot(const std::string& clipName, float volume, float pitchJitter,
                        std::optional<Vector3> position) {
  AudioSystem* sys = AudioSystem::Current();
  if (!sys) return;
  const AudioClip* clip = sys->FindClip(clipName);
  if (!clip) return;
  // Drawn whether or not the sound is heard, so a quiet or distant one never shifts the ones after.
  const float u = sys->jitter().Range(-1.0f, 1.0f);
  // A jitter of 0.1 gives a pitch between 0.9 and 1.1; the clamp to 1 keeps pitch from going
  // negative.
  const float pitch = 1.0f + std::clamp(pitchJitter, 0.0f, 1.0f) * u;
  if (position) volume *= Falloff(Vec3::Distance(*position, sys->listener()), kMinDistance, kMaxDistance);
  if (volume <= 0.0f) return;
  sys->mixer().Play(&clip->samples(), VoiceParams{volume, pitch, clip->loop, clip->group});
}

void Audio::PlayMusic(const std::string& clipName, float fadeSeconds) {
  AudioSystem* sys = AudioSystem::Current();
  if (!sys) return;
  const AudioClip* clip = clipName.empty() ? nullptr : sys->FindClip(clipName);
  // An unknown name leaves the music as it is, while an empty one goes on to hand the mixer null
  // samples.
  if (!clipName.empty() && !clip) return;
  sys->mixer().PlayMusic(clip ? &clip->samples() : nullptr, fadeSeconds);
}

void Audio::SetMusicLayer(const std::string& clipName, float fadeSeconds) {
  AudioSystem* sys = AudioSystem::Current();
  if (!sys) return;
  const AudioClip* clip = clipName.empty() ? nullptr : sys->FindClip(clipName);
  if (!clipName.empty() && !clip) return;
  sys->mixer().SetMusicLayer(clip ? &clip->samples() : nullptr, fadeSeconds);
}

void Audio::SetMusicVolume(float volume) {
  Prefs().music = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* sys = AudioSystem::Current())
    sys->mixer().SetGroupVolume(AudioGroup::Music, Prefs().music);
}
float Audio::musicVolume() {
  return Prefs().music;
}
void Audio::SetEffectsVolume(float volume) {
  Prefs().effects = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* sys = AudioSystem::Current())
    sys->mixer().SetGroupVolume(AudioGroup::Effects, Prefs().effects);
}
float Audio::effectsVolume() {
  return Prefs().effects;
}
void Audio::SetVibrationEnabled(bool enabled) {
  Prefs().vibration = enabled;
}
bool Audio::vibrationEnabled() {
  return Prefs().vibration;
}
int Audio::vibrations() {
  return Prefs().vibrations;
}

void Audio::Vibrate(int milliseconds) {
  if (!Prefs().vibration || milliseconds <= 0) return;
  // Counts requests that pass the checks above, on every platform, whether or not a device
  // vibrates.
  ++Prefs().vibrations;
#if defined(__EMSCRIPTEN__)
  EM_ASM(
      {
        if (typeof navigator != 'undefined' && navigator.vibrate) navigator.vibrate($0);
      },
      milliseconds);
#endif
}

float Audio::Falloff(float distance, float minDistance, float maxDistance) {
  // Written as a negation so that a NaN distance also returns full volume. Past both guards
  // distance lies strictly between the two limits, so neither division below has a zero divisor,
  // even with a minDistance of 0.
  if (!(distance > minDistance)) return 1.0f;
  if (distance >= maxDistance) return 0.0f;
  // minDistance / distance, bent down to reach 0 at the far edge instead of stopping short.
  const float inverse = minDistance / distance;
  // The fade acts only over the last quarter of the range. With limits 2 and 10, distance 4 has
  // edge 0.75, capped to 1, and gives 0.5; distance 9 has edge 0.125, scaled to 0.5, and gives
  // about 0.11.
  const float edge = (maxDistance - distance) / (maxDistance - minDistance);
  return inverse * std::min(1.0f, edge * 4.0f);
}

}  // namespace engine
