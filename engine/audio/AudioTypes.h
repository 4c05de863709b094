#pragma once

namespace engine {

/// Registers with the content registry the sound classes: SynthLayer, NoteTrack, AudioClip,
/// SoundSource.
void RegisterAudioTypes();

}  // namespace engine
