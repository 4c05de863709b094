/*
 * Holds a speed of 1 or 2 and hands it to the engine and the label together. Enabling picks it
 * from the player settings, a click flips it, and disabling returns the engine to 1 while the
 * stored choice stays as it was.
 */
#include "Scripts/UI/SpeedToggle.h"

#include "Scripts/Managers/PlayerSettings.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void SpeedToggle::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    button->onClick.AddListener([this] { Toggle(); });
}

void SpeedToggle::OnEnable() {
  const PlayerSettings& s = PlayerSettings::Current();
  _speed = s.rememberSpeedUp && s.speedUp ? 2 : 1;
  Apply();
}

void SpeedToggle::OnDisable() {
  // The lobby and the next raid's countdown start at the normal pace.
  if (engine::Engine::HasInstance()) engine::Engine::Instance().SetSimulationSpeed(1);
}

void SpeedToggle::Toggle() {
  _speed = _speed == 1 ? 2 : 1;
  Apply();
  PlayerSettings& s = PlayerSettings::Current();
  // The choice is noted in the settings object either way but saved only when it is to be
  // remembered; OnEnable needs both flags, so an unremembered 2x starts again at 1.
  if (s.speedUp != (_speed == 2)) {
    s.speedUp = _speed == 2;
    if (s.rememberSpeedUp) PlayerSettings::Save();
  }
}

void SpeedToggle::Apply() {
  engine::Engine::Instance().SetSimulationSpeed(_speed);
  _label->SetText(_speed == 2 ? "2x" : "1x");
}

void SpeedToggle::Validate() const {
  if (!_label) throw engine::ContentError(gameObject().path() + ": _label: not set");
}

void SpeedToggle::Bind(engine::Binder<SpeedToggle>& b) {
  b.Field("_label", &SpeedToggle::_label);
  b.Method("Toggle", &SpeedToggle::Toggle);
}
