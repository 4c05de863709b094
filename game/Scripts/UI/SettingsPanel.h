#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// The settings screen: each row shows a setting's value and the controls that change it.
/// Every change is saved to the settings file at once, and whatever follows that setting
/// hears of it through the settings' changed event.
class SettingsPanel : public engine::Component {
 public:
  /// One step of the volume controls.
  static constexpr float kVolumeStep = 0.1f;

  engine::Ref<engine::Text> _musicValue;
  engine::Ref<engine::Text> _effectsValue;
  engine::Ref<engine::Text> _vibrationValue;
  engine::Ref<engine::Text> _rememberSpeedValue;
  engine::Ref<engine::Text> _interfaceSizeValue;
  engine::Ref<engine::Text> _frameCapValue;
  engine::Ref<engine::Text> _showFrameRateValue;

  void MusicDown() { StepMusic(-1); }
  void MusicUp() { StepMusic(1); }
  void EffectsDown() { StepEffects(-1); }
  void EffectsUp() { StepEffects(1); }
  void ToggleVibration();
  void ToggleRememberSpeed();
  /// Small, normal, large, then small again.
  void CycleInterfaceSize();
  /// 60, then 30, then 60 frames a second.
  void ToggleFrameCap();
  void ToggleShowFrameRate();
  /// Shows the current values.
  void Refresh();

  void Validate() const override;
  static void Bind(engine::Binder<SettingsPanel>& b);

 protected:
  void OnEnable() override { Refresh(); }

 private:
  void StepMusic(int steps);
  void StepEffects(int steps);
  void Changed();
};
