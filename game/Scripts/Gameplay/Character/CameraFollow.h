#pragma once
#include "Scripts/Configs/CharacterConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
class VirtualJoystick;
}

/// Keeps the camera at the offset the scene places it from the character, eased, with a small
/// lead along world X in the direction the joystick is pushed sideways. The camera is detached
/// from its parent before the first frame, so it can be authored under the character.
class CameraFollow : public engine::Component {
 public:
  engine::Ref<engine::Transform> _target;
  engine::Ref<CharacterConfig> _characterConfig;

  /// Camera position minus target position, fixed before the first frame.
  engine::Vector3 offset() const { return _offset; }
  /// Where the camera would stand with no lead and no framing shift.
  engine::Vector3 restingPosition() const { return _target->position() + _offset; }
  /// A shift added to the followed position, eased in like the rest (a raid pulls the camera
  /// back to frame the defence); zero leaves the follow as authored.
  void SetFraming(engine::Vector3 shift) { _framing = shift; }
  engine::Vector3 framing() const { return _framing; }
  /// Shakes the view by up to `amplitude` world units, dying away over `seconds`; the follow
  /// itself goes on underneath, so the camera ends where it would have been.
  void Shake(float amplitude, float seconds);

  void Validate() const override;

  static void Bind(engine::Binder<CameraFollow>& b);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 _offset{0.0f};
  engine::Vector3 _framing{0.0f};
  engine::Vector3 _unshaken{0.0f};
  bool _shaking = false;
  float _shakeAmplitude = 0.0f;
  float _shakeTime = 0.0f;
  float _shakeLeft = 0.0f;
  engine::Ref<engine::VirtualJoystick> _joystick;
};
