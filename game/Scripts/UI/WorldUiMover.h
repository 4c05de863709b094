#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine
class WorldCanvas;

/// A bar or label floating over a scene object: at start it leaves its own small canvas for
/// the scene's shared world canvas, then follows its target and faces the camera.
class WorldUiMover : public engine::Component {
 public:
  bool _lookAtCamera = true;
  bool _moveToTarget = true;
  engine::Ref<engine::Transform> _target;
  /// How fast the gap to the target closes, per second (frame time × speed ≥ 1 sticks to it).
  float _followSpeed = 10.0f;

  const engine::Vector3& offset() const { return _offset; }

  void Validate() const override;

  static void Bind(engine::Binder<WorldUiMover>& b);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 _offset{0.0f, 0.0f, 0.0f};
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<WorldCanvas> _worldCanvas;
  engine::Ref<engine::Canvas> _startCanvas;
};
