#pragma once
#include "engine/core/Component.h"

/// Frames the follow camera for the window's shape. A landscape window shows less depth at the
/// same field of view, so there the camera looks a little flatter and wider: the character sits
/// lower on the screen (the stick has moved to the corner) and the goal ahead stays clear of the
/// resources panel. Only the camera's pitch and field of view change; the follow offset, taken
/// from the authored placement, stays as it is.
class CameraFraming : public engine::Component {
 public:
  float _portraitPitch = 46.0f;
  float _portraitFieldOfView = 55.0f;
  float _landscapePitch = 40.0f;
  float _landscapeFieldOfView = 60.0f;

  /// Applies the framing for the current window shape.
  void Apply();

  static void Bind(engine::Binder<CameraFraming>& b);

 protected:
  void Awake() override { Apply(); }
  void LateUpdate() override;

 private:
  int _landscape = -1;
};
