#include "Scripts/Gameplay/Character/CameraFollow.h"

#include "Scripts/Managers/GameFlow.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "engine/content/Codec.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/VirtualJoystick.h"

void CameraFollow::Awake() {
  if (auto* gm = GameFlow::Instance())
    if (auto* ui = gm->GetReference<GlobalUIManager>()) _joystick = ui->virtualJoystick;
}

void CameraFollow::Start() {
  _offset = transform().position() - _target->position();
  transform().SetParent(nullptr, true);
}

void CameraFollow::Update() {
  const float dx = _joystick->direction().x;
  const engine::Vector3 desired =
      _target->position() + engine::Vec3::right * (dx * _characterConfig->cameraAdditionalOffset) + _offset;
  const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * _characterConfig->cameraFollowSpeed);
  const engine::Vector3 current = transform().position();
  transform().SetPosition(current + (desired - current) * t);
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
