#include "Scripts/UI/WorldUiMover.h"

#include <algorithm>

#include "Scripts/Managers/GameFlow.h"
#include "Scripts/UI/WorldCanvas.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

void WorldUiMover::Start() {
  if (GameFlow* gm = GameFlow::Instance()) _worldCanvas.Reset(gm->GetReference<WorldCanvas>());
  _startCanvas.Reset(GetComponentInParent<engine::Canvas>());
  _mainCamera.Reset(engine::Camera::main());
  _offset = transform().position() - _target->position();
  transform().SetParent(nullptr, true);
  // The element's own canvas only served to author it beside its object.
  if (_startCanvas && &_startCanvas->gameObject() != &gameObject())
    engine::Destroy(_startCanvas->gameObject());
  if (_worldCanvas) transform().SetParent(&_worldCanvas->transform(), true);
  transform().SetPosition(_target->position() + _offset);
}

void WorldUiMover::Update() {
  if (_lookAtCamera && _mainCamera) {
    // An interface element is read from its back (-Z) side, as every label in the world is
    // authored; so it looks the way the camera looks, which turns its readable face to the
    // camera. Turning its forward back towards the camera would show the text mirrored.
    const engine::Quaternion r = _mainCamera->transform().rotation();
    transform().LookAt(transform().position() + r * engine::Vec3::forward, r * engine::Vec3::up);
  }
  if (!_moveToTarget) return;
  if (!_target) {
    engine::Destroy(gameObject());
    return;
  }
  const float k = std::clamp(engine::Time::deltaTime() * _followSpeed, 0.0f, 1.0f);
  const engine::Vector3 goal = _target->position() + _offset;
  transform().SetPosition(engine::Vec3::Lerp(transform().position(), goal, k));
}

void WorldUiMover::Validate() const {
  if (!_target) throw engine::ContentError(gameObject().path() + ": _target: the followed object is not set");
}

void WorldUiMover::Bind(engine::Binder<WorldUiMover>& b) {
  b.Field("_lookAtCamera", &WorldUiMover::_lookAtCamera);
  b.Field("_moveToTarget", &WorldUiMover::_moveToTarget);
  b.Field("_target", &WorldUiMover::_target);
  b.Field("_followSpeed", &WorldUiMover::_followSpeed);
  b.Property("offset", &WorldUiMover::offset);
}
