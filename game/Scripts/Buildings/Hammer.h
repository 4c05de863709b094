#pragma once
#include "Scripts/Buildings/Trap.h"

namespace engine {
class Animator;
}

/// A hammer that swings down onto the road once per activation.
class Hammer : public Trap {
 public:
  engine::Ref<engine::Animator> _animator;
  /// Seconds of one swing.
  float _attackDuration = 1.0f;

  /// Fits the swing animation's speed to the swing's duration.
  void Activating() override;

  void Validate() const override;

  static void Bind(engine::Binder<Hammer>& b);

 protected:
  engine::Routine ActivationCoroutine() override;
};
