#pragma once
#include "engine/core/Component.h"

/// A short-lived strip of ice laid by the ice tower; every enemy entering it is slowed.
class IcePath : public engine::Component {
 public:
  /// Passed to the enemy as it is, not clamped.
  float slowMultiplier = 1.0f;
  /// Seconds each slow lasts.
  float duration = 0.0f;

  /// Seconds from the strip's first frame to its removal.
  static constexpr float kLifetime = 0.6f;

  static void Bind(engine::Binder<IcePath>& b);

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
