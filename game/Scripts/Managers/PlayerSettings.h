#pragma once
#include <string>

#include "engine/content/Binder.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"

/// How large the interface is drawn, as a share of its authored size.
HK_ENUM(InterfaceSize, Small, Normal, Large)

/// The player's own choices, kept in "Settings.json" beside the save and never in the progress
/// record: they belong to the device, not to the game played on it. Field order is the key
/// order of the file.
class PlayerSettings {
 public:
  static constexpr const char* FileName = "Settings";

  float musicVolume = 0.8f;
  float effectsVolume = 1.0f;
  bool vibration = true;
  /// When set, a raid starts at the speed the last one was left at.
  bool rememberSpeedUp = false;
  /// The speed the last raid was left at (read only with rememberSpeedUp).
  bool speedUp = false;
  InterfaceSize interfaceSize = InterfaceSize::Normal;
  /// Pictures drawn per second at most: 30 or 60.
  int frameRateCap = 60;
  bool showFrameRate = false;
  /// Share of the screen's pixels the world is drawn at, 0.5 to 1 (the interface stays sharp).
  float renderScale = 1.0f;

  bool operator==(const PlayerSettings&) const = default;

  /// Why these values cannot be used (a volume out of 0..1, a cap other than 30 or 60...), or "".
  std::string Validate() const;
  /// The interface's scale for interfaceSize: 0.85, 1 or 1.2.
  float interfaceScale() const;

  /// The current settings, loaded from the data folder on first use.
  static PlayerSettings& Current();
  /// Loads "Settings.json" into Current(): defaults when there is none; a file that cannot be
  /// read or holds a value out of range is kept beside it under a timestamped name, with an
  /// error in the log, and the defaults are used.
  static void Load();
  /// Writes Current() to "Settings.json" (atomic replace), then raises changedEvent. A failed
  /// write is logged and play goes on with the values in memory.
  static void Save();
  /// Raised after every Save, so whatever follows a setting (sound, the window) takes it up.
  static engine::Event& changedEvent();

  static void Bind(engine::Binder<PlayerSettings>& b);

 private:
  static void ApplyToSound(const PlayerSettings& s);
};
