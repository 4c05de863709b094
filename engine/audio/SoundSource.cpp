/*
 * Plays one clip through one mixer voice, tied to the component being enabled. JoinSystems enters
 * the source in the current system's list and may start it; LeaveSystems stops it and takes it
 * out. The voice id is the only link to the sound, and the audio system resets it to 0 when the
 * voice ends.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Codec.h"
#include "engine/core/Transform.h"

namespace engine {

void SoundSource::Bind(Binder<SoundSource>& b) {
  b.Field("clip", &SoundSource::clip);
  b.Field("volume", &SoundSource::volume);
  b.Field("pitch", &SoundSource::pitch);
  b.Field("loop", &SoundSource::loop);
  b.Field("playOnEnable", &SoundSource::playOnEnable);
  b.Field("spatial", &SoundSource::spatial);
  b.Field("minDistance", &SoundSource::minDistance);
  b.Field("maxDistance", &SoundSource::maxDistance);
  b.Method("Play", &SoundSource::Play);
  b.Method("Stop", &SoundSource::Stop);
}

float SoundSource::currentLevel() const {
  if (!spatial) return volume;
  AudioSystem* sys = AudioSystem::Current();
  if (!sys) return volume;
  return volume *
         Audio::Falloff(Vec3::Distance(transform().position(), sys->listener()), minDistance, maxDistance);
}

// Stops first, so a source never holds two voices; the old sound ends even when the new one cannot
// start.
void SoundSource::Play() {
  Stop();
  AudioSystem* sys = AudioSystem::Current();
  AudioClip* c = clip.get();
  if (!sys || !c || !isActiveAndEnabled()) return;
  // Looping set on either the source or the clip is enough.
  _voice = sys->mixer().Play(&c->samples(), VoiceParams{currentLevel(), pitch, loop || c->loop, c->group});
}

void SoundSource::Stop() {
  if (AudioSystem* sys = AudioSystem::Current(); sys && _voice) sys->mixer().Stop(_voice);
  _voice = 0;
}

bool SoundSource::isPlaying() const {
  AudioSystem* sys = AudioSystem::Current();
  return sys && sys->mixer().IsPlaying(_voice);
}

// Without a current system the source is neither listed nor played.
void SoundSource::JoinSystems() {
  AudioSystem* sys = AudioSystem::Current();
  if (!sys) return;
  sys->AddSource(*this);
  if (playOnEnable) Play();
}

void SoundSource::LeaveSystems() {
  Stop();
  if (AudioSystem* sys = AudioSystem::Current()) sys->RemoveSource(*this);
}

}  // namespace engine
