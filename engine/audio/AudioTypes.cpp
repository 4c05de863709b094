/*
 * Hands the sound classes to the content registry, a clip's layers and tracks before the clip
 * itself.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/Codec.h"

namespace engine {

void RegisterAudioTypes() {
  auto& r = Registry::Get();
  r.Register<SynthLayer>();
  r.Register<NoteTrack>();
  r.Register<AudioClip>();
  r.Register<SoundSource>();
}

}  // namespace engine
