/*
 * Edits the shared PlayerSettings object from the panel's controls and shows its values as text.
 * Each step, toggle or cycle writes straight into PlayerSettings::Current and ends in Changed,
 * which saves and then redraws the labels through Refresh. The panel keeps no copy of a setting,
 * so the labels can be rebuilt from the shared object at any time. Refresh writes to the labels
 * without a check, which is why Validate requires them all.
 */
#include "Scripts/UI/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/Managers/PlayerSettings.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace {
// Volumes move in whole steps, so ten presses down always reach silence exactly.
float Stepped(float volume, int steps) {
  // Rounding to a whole number of steps first keeps float error from building up over many
  // presses. With a step of 0.1, a volume of 0.74 counts as 7 steps, so one press up gives 0.8. At
  // either end the clamp makes further presses change nothing.
  const float tenths = std::round(volume / SettingsPanel::kVolumeStep) + static_cast<float>(steps);
  return std::clamp(tenths * SettingsPanel::kVolumeStep, 0.0f, 1.0f);
}
std::string Percent(float volume) {
  // Rounded to the nearest whole number, since cutting off would show a product just under it as
  // one percent less.
  return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}
const char* OnOff(bool on) {
  return on ? "ON" : "OFF";
}
}  // namespace

void SettingsPanel::StepMusic(int steps) {
  // Changed has to follow the write, or the new volume is neither saved nor shown.
  PlayerSettings::Current().musicVolume = Stepped(PlayerSettings::Current().musicVolume, steps);
  Changed();
}

void SettingsPanel::StepEffects(int steps) {
  PlayerSettings::Current().effectsVolume = Stepped(PlayerSettings::Current().effectsVolume, steps);
  Changed();
}

void SettingsPanel::ToggleVibration() {
  PlayerSettings::Current().vibration = !PlayerSettings::Current().vibration;
  Changed();
}

void SettingsPanel::ToggleRememberSpeed() {
  PlayerSettings::Current().rememberSpeedUp = !PlayerSettings::Current().rememberSpeedUp;
  Changed();
}

void SettingsPanel::CycleInterfaceSize() {
  InterfaceSize& size = PlayerSettings::Current().interfaceSize;
  // The size is a reference into the settings, so this assignment changes them directly. The last
  // branch takes Large, and any unexpected value, to Small.
  size = size == InterfaceSize::Small    ? InterfaceSize::Normal
         : size == InterfaceSize::Normal ? InterfaceSize::Large
                                         : InterfaceSize::Small;
  Changed();
}

void SettingsPanel::ToggleFrameCap() {
  int& cap = PlayerSettings::Current().frameRateCap;
  // Only 60 turns into 30; any other value becomes 60, so one press brings an unusual cap back to
  // one of the two choices.
  cap = cap == 60 ? 30 : 60;
  Changed();
}

void SettingsPanel::ToggleShowFrameRate() {
  PlayerSettings::Current().showFrameRate = !PlayerSettings::Current().showFrameRate;
  Changed();
}

void SettingsPanel::Changed() {
  PlayerSettings::Save();
  Refresh();
}

// Rewrites every label whichever setting has changed, so an edit doesn't need to know which label
// is its own.
void SettingsPanel::Refresh() {
  const PlayerSettings& s = PlayerSettings::Current();
  _musicValue->SetText(Percent(s.musicVolume));
  _effectsValue->SetText(Percent(s.effectsVolume));
  _vibrationValue->SetText(OnOff(s.vibration));
  _rememberSpeedValue->SetText(OnOff(s.rememberSpeedUp));
  std::string size(engine::EnumName(s.interfaceSize));
  // The parameter is an unsigned char because toupper is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(size.begin(), size.end(), size.begin(), [](unsigned char c) { return std::toupper(c); });
  _interfaceSizeValue->SetText(size);
  _frameCapValue->SetText(std::to_string(s.frameRateCap) + " FPS");
  _showFrameRateValue->SetText(OnOff(s.showFrameRate));
}

void SettingsPanel::Validate() const {
  // Throws at the first label that is not set, so the error names one field even when several are
  // missing.
  auto need = [this](bool set, const char* field) {
    if (!set) throw engine::ContentError(gameObject().path() + ": " + field + ": not set");
  };
  need(static_cast<bool>(_musicValue), "_musicValue");
  need(static_cast<bool>(_effectsValue), "_effectsValue");
  need(static_cast<bool>(_vibrationValue), "_vibrationValue");
  need(static_cast<bool>(_rememberSpeedValue), "_rememberSpeedValue");
  need(static_cast<bool>(_interfaceSizeValue), "_interfaceSizeValue");
  need(static_cast<bool>(_frameCapValue), "_frameCapValue");
  need(static_cast<bool>(_showFrameRateValue), "_showFrameRateValue");
}

void SettingsPanel::Bind(engine::Binder<SettingsPanel>& b) {
  b.Field("_musicValue", &SettingsPanel::_musicValue);
  b.Field("_effectsValue", &SettingsPanel::_effectsValue);
  b.Field("_vibrationValue", &SettingsPanel::_vibrationValue);
  b.Field("_rememberSpeedValue", &SettingsPanel::_rememberSpeedValue);
  b.Field("_interfaceSizeValue", &SettingsPanel::_interfaceSizeValue);
  b.Field("_frameCapValue", &SettingsPanel::_frameCapValue);
  b.Field("_showFrameRateValue", &SettingsPanel::_showFrameRateValue);
  b.Method("MusicDown", &SettingsPanel::MusicDown);
  b.Method("MusicUp", &SettingsPanel::MusicUp);
  b.Method("EffectsDown", &SettingsPanel::EffectsDown);
  b.Method("EffectsUp", &SettingsPanel::EffectsUp);
  b.Method("ToggleVibration", &SettingsPanel::ToggleVibration);
  b.Method("ToggleRememberSpeed", &SettingsPanel::ToggleRememberSpeed);
  b.Method("CycleInterfaceSize", &SettingsPanel::CycleInterfaceSize);
  b.Method("ToggleFrameCap", &SettingsPanel::ToggleFrameCap);
  b.Method("ToggleShowFrameRate", &SettingsPanel::ToggleShowFrameRate);
}
