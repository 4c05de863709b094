/*
 * Keeps the camera at its authored distance from a target, leaning sideways with the joystick, and
 * adds a fading shake on request. Update eases an unshaken position towards the goal and lays the
 * shake on top, so the rattle never feeds back into the follow.
 */
#include "Scripts/Gameplay/Character/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Managers/GameFlow.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "engine/content/Codec.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/VirtualJoystick.h"

namespace {
constexpr float kShakeRateX = 31.0f;
constexpr float kShakeRateY = 23.0f;
}  // namespace

void CameraFollow::Awake() {
  if (auto* gm = GameFlow::Instance())
    if (auto* ui = gm->GetReference<GlobalUIManager>()) _joystick = ui->virtualJoystick;
}

void CameraFollow::Start() {
  // The offset is taken from the placement in the scene, before the camera leaves its parent and
  // stops inheriting its movement.
  _offset = transform().position() - _target->position();
  transform().SetParent(nullptr, true);
}

void CameraFollow::Update() {
  const float dx = _joystick->direction().x;
  engine::Vector3 desired =
      _target->position() + engine::Vec3::right * (dx * _characterConfig->cameraAdditionalOffset) + _offset;
  // Added only when set, so a follow without framing keeps its exact figures.
  if (_framing != engine::Vec3::zero) desired = desired + _framing;
  const float dt = engine::Time::deltaTime();
  // A 0.02 s frame at speed 5 closes a tenth of the gap. The clamp stops a long frame from
  // overshooting.
  const float t = engine::Mathf::Clamp01(dt * _characterConfig->cameraFollowSpeed);
  const engine::Vector3 current = _shaking ? _unshaken : transform().position();
  engine::Vector3 next = current + (desired - current) * t;
  if (_shakeLeft > 0.0f) {
    _shaking = true;
    _unshaken = next;
    _shakeLeft = std::max(0.0f, _shakeLeft - dt);
    // Two slow waves at odd rates: a rattle, never a pattern, and smooth enough to follow.
    const float phase = _shakeTime - _shakeLeft;
    // Reaches zero on the shake's last frame, so the camera ends exactly on the unshaken path.
    const float fade = _shakeLeft / _shakeTime;
    next = next + (transform().right() * std::sin(phase * kShakeRateX) +
                   transform().up() * std::sin(phase * kShakeRateY + 1.3f)) *
                      (_shakeAmplitude * fade);
  } else {
    _shaking = false;
  }
  transform().SetPosition(next);
}

void CameraFollow::Shake(float amplitude, float seconds) {
  if (seconds <= 0.0f || amplitude <= 0.0f) return;
  // A new hit during a shake starts it over at the larger of the two.
  _shakeAmplitude = std::max(amplitude, _shakeLeft > 0.0f ? _shakeAmplitude * _shakeLeft / _shakeTime : 0.0f);
  // Set only after the amplitude above, which needs the old duration: a 0.4 shake with half its
  // time left counts as 0.2, and beats a new 0.1.
  _shakeTime = seconds;
  _shakeLeft = seconds;
}

void CameraFollow::Validate() const {
  const std::string at = gameObject().path() + ": ";
  if (!_target) throw engine::ContentError(at + "_target: no target is set");
  if (!_characterConfig)
    throw engine::ContentError(at + "_characterConfig: no character configuration is set");
}

void CameraFollow::Bind(engine::Binder<CameraFollow>& b) {
  b.Field("_target", &CameraFollow::_target);
  b.Field("_characterConfig", &CameraFollow::_characterConfig);
  b.Property("_offset", &CameraFollow::offset);
}
