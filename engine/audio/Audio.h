#pragma once
#include <optional>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

/// What the game asks of sound: one-shots, music, the player's volumes and vibration. Clips
/// are named by their file under content/audio ("chop" is content/audio/chop.json). Every call
/// is harmless without a running audio system (tests of game code, tools): it plays nothing.
/// Volumes and the vibration switch are kept here, so the settings may set them at any time.
struct Audio {
  /// Plays an effect once. `pitchJitter` (0 to 1) varies the pitch at random by up to that
  /// fraction, from the audio system's own generator (never the game's); with a position the
  /// level falls off with the distance from the listener (the main camera).
  static void PlayOneShot(const std::string& clip, float volume = 1.0f, float pitchJitter = 0.0f,
                          std::optional<Vector3> position = std::nullopt);
  /// Cross-fades the music to a loop ("" fades it out); the loop already playing carries on.
  static void PlayMusic(const std::string& clip, float fadeSeconds = 1.0f);
  /// Fades a layer over the music in, in step with it ("" fades it out).
  static void SetMusicLayer(const std::string& clip, float fadeSeconds = 1.0f);

  /// The player's music volume, 0 to 1 (default 1).
  static void SetMusicVolume(float volume);
  static float musicVolume();
  /// The player's effects volume, 0 to 1 (default 1).
  static void SetEffectsVolume(float volume);
  static float effectsVolume();

  /// Whether Vibrate buzzes the phone (default on).
  static void SetVibrationEnabled(bool enabled);
  static bool vibrationEnabled();
  /// A short buzz on phones whose browser can (navigator.vibrate); counted everywhere, so
  /// tests can see it asked for.
  static void Vibrate(int milliseconds);
  /// Buzzes asked for (and allowed) since the start.
  static int vibrations();

  /// Level of a sound `distance` away: full within `minDistance`, then falling as
  /// minDistance / distance and faded to nothing at `maxDistance`.
  static float Falloff(float distance, float minDistance, float maxDistance);
  /// The distances of one-shots with a position.
  static constexpr float kMinDistance = 18.0f;
  static constexpr float kMaxDistance = 70.0f;
};

}  // namespace engine
