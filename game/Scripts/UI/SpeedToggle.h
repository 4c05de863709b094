#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// The raid HUD's 1x/2x control. At 2x the runner runs two fixed simulation frames for each
/// of its own, so a raid plays exactly as at 1x, only sooner. The raid starts at 1x unless the
/// player asked for the last speed to be remembered; leaving the raid goes back to 1x.
class SpeedToggle : public engine::Component {
 public:
  engine::Ref<engine::Text> _label;

  /// 1x to 2x and back.
  void Toggle();
  /// 1 or 2.
  int speed() const { return _speed; }

  void Validate() const override;
  static void Bind(engine::Binder<SpeedToggle>& b);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();
  int _speed = 1;
};
