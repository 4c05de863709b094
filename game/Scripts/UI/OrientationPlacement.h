#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

/// Places an interface element for the window's shape: one anchor and position while the
/// window is taller than wide, another while it is wider. The joystick's rest spot, for one,
/// sits under the thumb in the middle of a portrait screen but would cover the character in the
/// middle of a landscape one. The placement is applied when the shape changes (and on enable),
/// so code that moves the element in between (a floating stick following the thumb) keeps it.
class OrientationPlacement : public engine::Component {
 public:
  engine::Vector2 _portraitAnchor{0.5f, 0.0f};
  engine::Vector2 _portraitPosition{0.0f, 0.0f};
  engine::Vector2 _landscapeAnchor{0.0f, 0.0f};
  engine::Vector2 _landscapePosition{0.0f, 0.0f};

  /// Applies the placement for the current window shape.
  void Apply();
  bool landscape() const { return _landscape == 1; }

  static void Bind(engine::Binder<OrientationPlacement>& b);

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override;

 private:
  int _landscape = -1;  // -1 until first applied
};
