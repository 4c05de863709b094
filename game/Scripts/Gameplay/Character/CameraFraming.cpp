/*
 * Picks one of two pitch and field-of-view pairs from the window's shape, once on waking and again
 * in LateUpdate whenever the shape no longer matches the one stored in _landscape.
 */
#include "Scripts/Gameplay/Character/CameraFraming.h"

#include "engine/content/Codec.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

void CameraFraming::Apply() {
  // The test is strict, so a square window counts as portrait.
  const bool wide = engine::Screen::width() > engine::Screen::height();
  _landscape = wide ? 1 : 0;
  // Only x is replaced, which keeps the authored yaw and roll.
  engine::Vector3 euler = transform().eulerAngles();
  euler.x = wide ? _landscapePitch : _portraitPitch;
  transform().SetEulerAngles(euler);
  if (auto* camera = GetComponent<engine::Camera>())
    camera->fieldOfView = wide ? _landscapeFieldOfView : _portraitFieldOfView;
}

void CameraFraming::LateUpdate() {
  if ((engine::Screen::width() > engine::Screen::height() ? 1 : 0) != _landscape) Apply();
}

void CameraFraming::Bind(engine::Binder<CameraFraming>& b) {
  b.Field("_portraitPitch", &CameraFraming::_portraitPitch);
  b.Field("_portraitFieldOfView", &CameraFraming::_portraitFieldOfView);
  b.Field("_landscapePitch", &CameraFraming::_landscapePitch);
  b.Field("_landscapeFieldOfView", &CameraFraming::_landscapeFieldOfView);
}
