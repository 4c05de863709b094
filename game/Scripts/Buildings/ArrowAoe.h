#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

/// A falling arrow of the archer tower's volley: it stops at the first body it touches that
/// is not another arrow, hurting it if it is an enemy; in the ground it sticks a moment.
class ArrowAoe : public engine::Component {
 public:
  /// A child effect, detached and shown on impact.
  engine::Ref<engine::GameObject> _hitFx;
  engine::Ref<engine::Rigidbody> _rigidbody;
  /// Damage dealt to the enemy hit.
  int damage = 1;

  /// Seconds an arrow that hit the ground stays there.
  static constexpr float kStickTime = 0.2f;

  /// Sends the arrow straight down at `speed`.
  void MoveDown(float speed);

  bool isCollisionHandled() const { return _isCollisionHandled; }

  void Validate() const override;

  static void Bind(engine::Binder<ArrowAoe>& b);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool _isCollisionHandled = false;
};
