#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

/// Drives a melee unit's animations through "isRunning" and "attack".
class UnitAnimationsController : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;

  /// Running animation on.
  void SetRunning();
  /// Running animation off.
  void SetIdle();
  /// Fires one blow.
  void Attack();

  static void Bind(engine::Binder<UnitAnimationsController>& b);
};
