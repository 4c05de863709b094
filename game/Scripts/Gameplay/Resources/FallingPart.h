#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

/// A broken piece of a resource point on its way out: it is thrown off, falls, tumbles, comes
/// to rest on the ground it started above and fades, then removes itself. Added in code to a
/// copy of the part, so the point itself is never touched.
class FallingPart : public engine::Component {
 public:
  /// World units per second at the start.
  engine::Vector3 velocity{0.0f};
  /// Degrees per second about each axis.
  engine::Vector3 spin{0.0f};
  /// Height of the ground it lands on.
  float groundY = 0.0f;
  /// Seconds before the fade starts, and how long the fade lasts.
  float fadeDelay = 0.45f;
  float fadeDuration = 0.5f;

  void Start() override;
  void Update() override;

  static void Bind(engine::Binder<FallingPart>& b);

 private:
  void SetAlpha(float alpha);
  float _age = 0.0f;
  engine::Vector3 _startScale{1.0f};
};
