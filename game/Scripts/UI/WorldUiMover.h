#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
}  // namespace engine
class WorldCanvas;

/// A bar or label floating over a scene object: at start it leaves its own small canvas for
/// the scene's shared world canvas, then follows its target and faces the camera. Optionally it
/// keeps a steady size on screen (its height clamped, in pixels of the 1080x1920 reference
/// screen, so it neither swells near the camera nor shrinks to nothing far away), fades while it
/// would cover the player's character, and slides back inside the screen's sides.
class WorldUiMover : public engine::Component {
 public:
  bool _lookAtCamera = true;
  bool _moveToTarget = true;
  engine::Ref<engine::Transform> _target;
  /// How fast the gap to the target closes, per second (frame time × speed ≥ 1 sticks to it).
  float _followSpeed = 10.0f;
  /// Bounds of the element's height on screen, reference pixels; 0 leaves that side free.
  float _minPixelHeight = 0.0f;
  float _maxPixelHeight = 0.0f;
  /// Fade to `_overCharacterAlpha` while the element's rect is over the character.
  bool _fadeOverCharacter = false;
  float _overCharacterAlpha = 0.3f;
  /// Width (the element's own units) kept inside the screen's sides, such as a long name
  /// above a bar; 0 lets the element leave the screen.
  float _keepOnScreenWidth = 0.0f;

  const engine::Vector3& offset() const { return _offset; }

  void Validate() const override;

  static void Bind(engine::Binder<WorldUiMover>& b);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Vector3 _offset{0.0f, 0.0f, 0.0f};
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<WorldCanvas> _worldCanvas;
  engine::Ref<engine::Canvas> _startCanvas;
  engine::Ref<engine::CanvasGroup> _group;
  engine::Ref<engine::GameObject> _character;
  engine::Vector3 _baseScale{1.0f};
  engine::Vector2 _baseWorldSize{0.0f};
  float _worldPerUnit = 1.0f;
};
