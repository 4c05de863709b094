#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/Codec.h"
#include "engine/content/EngineTypes.h"

namespace engine {

void RegisterAudioTypes() {
  auto& r = Registry::Get();
  r.Register<SynthLayer>();
  r.Register<NoteTrack>();
  r.Register<AudioClip>();
  r.Register<SoundSource>();
}

}  // namespace engine
