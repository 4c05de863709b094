/*
 * Start moves the element to its new parent and records its offset, scale and world size. Update
 * turns it with the camera and closes in on the target; LateUpdate then corrects how it appears on
 * screen, first the scale, then a sideways push, then the alpha. The push and the fade both use
 * the scale worked out just before them, so that order matters.
 */
#include "Scripts/UI/WorldUiMover.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Managers/GameFlow.h"
#include "Scripts/UI/WorldCanvas.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {
const char* const kPlayerTag = "Player";
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
// Seconds of a whole fade; quick, so a bar clears the character as it walks under it.
constexpr float kFadeTime = 0.2f;
}  // namespace

void WorldUiMover::Start() {
  if (GameFlow* gm = GameFlow::Instance()) _worldCanvas.Reset(gm->GetReference<WorldCanvas>());
  _startCanvas.Reset(GetComponentInParent<engine::Canvas>());
  _mainCamera.Reset(engine::Camera::main());
  // Measured from the authored placement, before anything moves; the follow goal is the target's
  // position plus this.
  _offset = transform().position() - _target->position();
  // Detached before the old canvas is destroyed, because destroying that object would take its
  // children along.
  transform().SetParent(nullptr, true);
  // The element's own canvas only served to author it beside its object.
  if (_startCanvas && &_startCanvas->gameObject() != &gameObject())
    engine::Destroy(_startCanvas->gameObject());
  if (_worldCanvas) transform().SetParent(&_worldCanvas->transform(), true);
  transform().SetPosition(_target->position() + _offset);
  // Read after the change of parent, since a local scale is relative to it. LateUpdate multiplies
  // this base and not the current scale, so clamping does not compound from frame to frame.
  _baseScale = transform().localScale();
  const engine::Vector3 world = transform().lossyScale();
  _worldPerUnit = world.x;
  // Without a RectTransform the size stays zero, and LateUpdate then returns at once.
  if (auto* rect = GetComponent<engine::RectTransform>())
    _baseWorldSize = {rect->sizeDelta.x * world.x, rect->sizeDelta.y * world.y};
  if (_fadeOverCharacter) {
    _group.Reset(GetComponent<engine::CanvasGroup>());
    if (!_group) _group.Reset(&gameObject().AddComponent<engine::CanvasGroup>());
    // The first tagged object not queued for destruction is taken, once; with none found the alpha
    // goal stays 1.
    if (engine::Scene* scene = gameObject().scene())
      for (auto& go : scene->objects())
        if (go->CompareTag(kPlayerTag) && !go->destroyQueued()) {
          _character.Reset(go.get());
          break;
        }
  }
}

void WorldUiMover::LateUpdate() {
  if (!_mainCamera || _baseWorldSize.y <= 0.0f) return;
  const engine::Transform& eye = _mainCamera->transform();
  const engine::Vector3 forward = eye.rotation() * engine::Vec3::forward;
  // Depth along the view direction, not straight-line distance, because perspective size depends
  // on the former.
  const float depth = glm::dot(transform().position() - eye.position(), forward);
  // At or behind the eye the element has no usable size on screen, and the divisions below need a
  // positive depth.
  if (depth <= 0.1f) return;
  const float screenH = static_cast<float>(engine::Screen::height());
  const float screenW = static_cast<float>(engine::Screen::width());
  // World units one screen pixel spans at this depth, and the screen's pixels per reference pixel.
  const float unitsPerPixel =
      2.0f * depth * std::tan(glm::radians(_mainCamera->fieldOfView) * 0.5f) / screenH;
  // Geometric mean of the width and height ratios: 1080x1920 gives 1, 2160x3840 gives 2 and
  // 2160x1920 about 1.41.
  const float reference = std::sqrt(screenW / kReferenceWidth * screenH / kReferenceHeight);
  float scale = 1.0f;
  if (_minPixelHeight > 0.0f || _maxPixelHeight > 0.0f) {
    // An element 0.5 units high at 0.01 units per pixel covers 50 pixels; with a minimum of 80 and
    // a reference of 1, the scale becomes 1.6.
    const float pixels = _baseWorldSize.y / unitsPerPixel;
    float wanted = pixels;
    if (_minPixelHeight > 0.0f) wanted = std::max(wanted, _minPixelHeight * reference);
    // Applied last, so the maximum wins if the two bounds cross.
    if (_maxPixelHeight > 0.0f) wanted = std::min(wanted, _maxPixelHeight * reference);
    scale = wanted / pixels;
    transform().SetLocalScale(_baseScale * scale);
  }
  const engine::Vector3 at = _mainCamera->WorldToScreenPoint(transform().position());
  if (_keepOnScreenWidth > 0.0f && at.z > 0.0f) {
    const float half = 0.5f * _keepOnScreenWidth * _worldPerUnit * scale / unitsPerPixel;
    float push = 0.0f;
    // An element wider than the screen cannot fit, so it is left alone. On a screen 1080 wide with
    // a half width of 200, a centre at 100 is pushed by 100 and one at 1000 by -120.
    if (half * 2.0f < screenW) {
      if (at.x - half < 0.0f) push = half - at.x;
      if (at.x + half > screenW) push = screenW - half - at.x;
    }
    if (push != 0.0f)
      transform().SetPosition(transform().position() +
                              (eye.rotation() * engine::Vec3::right) * (push * unitsPerPixel));
  }
  if (_group) {
    bool over = false;
    if (_character && _character->activeInHierarchy()) {
      const float halfW = 0.5f * _baseWorldSize.x * scale / unitsPerPixel;
      const float halfH = 0.5f * _baseWorldSize.y * scale / unitsPerPixel;
      // Three heights above the character's position stand in for its body; one of them inside the
      // element's rect is enough.
      for (float up : {0.3f, 1.0f, 1.8f}) {
        const engine::Vector3 c =
            _mainCamera->WorldToScreenPoint(_character->transform().position() + engine::Vec3::up * up);
        over = over || (c.z > 0.0f && std::abs(c.x - at.x) <= halfW && std::abs(c.y - at.y) <= halfH);
      }
    }
    const float goal = over ? _overCharacterAlpha : 1.0f;
    // Moves at a constant rate from the current alpha, so a fade can reverse midway without a
    // jump; going from 1 to 0.3 takes 0.14 seconds.
    _group->alpha = engine::Mathf::MoveTowards(_group->alpha, goal, engine::Time::deltaTime() / kFadeTime);
  }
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
  // A follower whose target is gone removes itself; with following switched off this check is not
  // reached.
  if (!_target) {
    engine::Destroy(gameObject());
    return;
  }
  // At 60 frames a second and speed 10 about a sixth of the gap closes each frame; the clamp keeps
  // a long frame from overshooting the goal.
  const float k = std::clamp(engine::Time::deltaTime() * _followSpeed, 0.0f, 1.0f);
  const engine::Vector3 goal = _target->position() + _offset;
  transform().SetPosition(engine::Vec3::Lerp(transform().position(), goal, k));
}

// Start reads the target without checking it, so an unset one has to be reported here.
void WorldUiMover::Validate() const {
  if (!_target) throw engine::ContentError(gameObject().path() + ": _target: the followed object is not set");
}

void WorldUiMover::Bind(engine::Binder<WorldUiMover>& b) {
  b.Field("_lookAtCamera", &WorldUiMover::_lookAtCamera);
  b.Field("_moveToTarget", &WorldUiMover::_moveToTarget);
  b.Field("_target", &WorldUiMover::_target);
  b.Field("_followSpeed", &WorldUiMover::_followSpeed);
  b.Field("_minPixelHeight", &WorldUiMover::_minPixelHeight);
  b.Field("_maxPixelHeight", &WorldUiMover::_maxPixelHeight);
  b.Field("_fadeOverCharacter", &WorldUiMover::_fadeOverCharacter);
  b.Field("_overCharacterAlpha", &WorldUiMover::_overCharacterAlpha);
  b.Field("_keepOnScreenWidth", &WorldUiMover::_keepOnScreenWidth);
  b.Property("offset", &WorldUiMover::offset);
}
