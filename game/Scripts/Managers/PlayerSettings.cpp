/*
 * Keeps one settings object per run, checks what is read from disk and hands the sound levels to
 * the audio engine. Current loads on first use, so callers need not call Load themselves. Load
 * reads and validates, falls back to defaults, then fills the slot and applies the sound. Save
 * writes the slot, applies the sound again and raises the change event.
 */
#include "Scripts/Managers/PlayerSettings.h"

#include <ctime>
#include <memory>
#include <optional>

#include "Kestrel/DataSaveLoadSystem.h"
#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/state/RunState.h"

namespace {
// Settings belong to the run like the record, so a fresh run reads them again.
struct CurrentSettings {
  std::unique_ptr<PlayerSettings> settings;
  engine::Event changed;
};
CurrentSettings& Slot() {
  return engine::RunState::Get<CurrentSettings>();
}

}  // namespace

std::string PlayerSettings::Validate() const {
  auto unit = [](const char* name, float v) -> std::string {
    if (v >= 0.0f && v <= 1.0f) return "";
    return std::string(name) + " must be from 0 to 1, got " + std::to_string(v);
  };
  for (const std::string& msg : {unit("musicVolume", musicVolume), unit("effectsVolume", effectsVolume)})
    if (!msg.empty()) return msg;
  if (frameRateCap != 30 && frameRateCap != 60)
    return "frameRateCap must be 30 or 60, got " + std::to_string(frameRateCap);
  // Negated as a whole so that NaN, for which both comparisons are false, is refused too; testing
  // for below 0.5 or above 1 would let it through.
  if (!(renderScale >= 0.5f && renderScale <= 1.0f))
    return "renderScale must be from 0.5 to 1, got " + std::to_string(renderScale);
  if (engine::EnumName(interfaceSize).empty()) return "interfaceSize is out of range";
  return "";
}

float PlayerSettings::interfaceScale() const {
  switch (interfaceSize) {
    case InterfaceSize::Small:
      return 0.85f;
    case InterfaceSize::Large:
      return 1.2f;
    case InterfaceSize::Normal:
      break;
  }
  return 1.0f;
}

// The mixer and the page's vibration read their levels from here, on load and after every change.
void PlayerSettings::ApplyToSound(const PlayerSettings& s) {
  engine::Audio::SetMusicVolume(s.musicVolume);
  engine::Audio::SetEffectsVolume(s.effectsVolume);
  engine::Audio::SetVibrationEnabled(s.vibration);
}

PlayerSettings& PlayerSettings::Current() {
  // Load fills the slot even after a bad file, so the dereference below holds. Load must not call
  // Current before that point, or the two would recurse.
  if (!Slot().settings) Load();
  return *Slot().settings;
}

void PlayerSettings::Load() {
  const std::string path = Kestrel::DataSaveLoadSystem::getPath(FileName);
  engine::File::RemoveStaleTemporaries(path);
  std::optional<PlayerSettings> loaded;
  std::string problem;
  const engine::File::Kind kind = engine::File::KindOf(path);
  if (kind == engine::File::Kind::Directory || kind == engine::File::Kind::Other) {
    problem = path + " is not a regular file";
  } else {
    try {
      loaded = Kestrel::DataSaveLoadSystem::LoadData<PlayerSettings>(FileName);
      // A file that parses can still fail here: a frameRateCap of 45 sets a problem and takes the
      // same path as a read error. An empty result with no problem gives the defaults without an
      // error in the log.
      if (loaded) problem = loaded->Validate();
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
  if (!problem.empty()) {
    // The player's choices are theirs: a file we cannot use is kept for them to look at, and
    // the next save writes a good one in its place.
    std::string aside = kind == engine::File::Kind::Regular
                            ? engine::File::MoveAside(path, Kestrel::DataSaveLoadSystem::BackupStamp())
                            : "";
    engine::Debug::LogError("<color=red>Settings could not be read (" + problem + "); " +
                            (aside.empty() ? std::string("the file is left as it is") : "kept as " + aside) +
                            "; using the default settings</color>");
    // A record that parsed but failed Validate is still held here; without the reset it would be
    // copied into the slot below.
    loaded.reset();
  }
  // Replaces the object, so a reference taken from Current does not outlive a later Load.
  Slot().settings = std::make_unique<PlayerSettings>(loaded ? *loaded : PlayerSettings{});
  ApplyToSound(*Slot().settings);
}

void PlayerSettings::Save() {
  PlayerSettings& s = Current();
  try {
    Kestrel::DataSaveLoadSystem::SaveData(s, FileName);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("<color=red>Settings could not be saved: ") + e.what() + "</color>");
  }
  // Runs after a failed write too, and before the event, so listeners find the sound already
  // matching the values in memory.
  ApplyToSound(s);
  Slot().changed.Invoke();
}

engine::Event& PlayerSettings::changedEvent() {
  return Slot().changed;
}

void PlayerSettings::Bind(engine::Binder<PlayerSettings>& b) {
  b.Field("musicVolume", &PlayerSettings::musicVolume);
  b.Field("effectsVolume", &PlayerSettings::effectsVolume);
  b.Field("vibration", &PlayerSettings::vibration);
  b.Field("rememberSpeedUp", &PlayerSettings::rememberSpeedUp);
  b.Field("speedUp", &PlayerSettings::speedUp);
  b.Field("interfaceSize", &PlayerSettings::interfaceSize);
  b.Field("frameRateCap", &PlayerSettings::frameRateCap);
  b.Field("showFrameRate", &PlayerSettings::showFrameRate);
  b.Field("renderScale", &PlayerSettings::renderScale);
}
