#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// A sound that belongs to an object: a campfire's crackle, a looping hum. It follows the
/// object, its level falling off with the distance from the listener when spatial, and stops
/// when the object is switched off or destroyed.
class SoundSource : public Component {
 public:
  Ref<AudioClip> clip;
  float volume = 1.0f;
  /// Playing speed (2: an octave up).
  float pitch = 1.0f;
  /// Plays round and round (as well as a clip that loops by itself).
  bool loop = false;
  /// Starts playing whenever the component is enabled.
  bool playOnEnable = true;
  /// Falls off with the distance from the listener (false: the same level everywhere).
  bool spatial = true;
  float minDistance = 18.0f;
  float maxDistance = 70.0f;

  /// Starts the clip from its beginning (again, when already playing).
  void Play();
  void Stop();
  /// True while the clip sounds.
  bool isPlaying() const;
  /// The level it plays at now: volume times the falloff at the listener.
  float currentLevel() const;

  static void Bind(Binder<SoundSource>& b);

 protected:
  /// Engine hook: joins the audio system and starts when it plays on enable.
  void JoinSystems() final;
  /// Engine hook: stops and leaves.
  void LeaveSystems() final;

 private:
  friend class AudioSystem;
  int _voice = 0;
};

}  // namespace engine
