#pragma once
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Vector.h"

namespace engine {

class PhysicsWorld;

/// How AddForce applies its vector.
HK_ENUM(ForceMode,
        Force,           // continuous, over the next step, divided by mass
        Acceleration,    // continuous, over the next step, mass ignored
        Impulse,         // at once, divided by mass
        VelocityChange,  // at once, mass ignored
)

/// Makes its object (and the colliders on it and its children) a moving body. A dynamic body
/// (not kinematic) falls under gravity, moves by its velocity and is pushed out of the
/// non-trigger colliders that are static (no rigid body, or a kinematic one), coming to rest on
/// them. A kinematic body is moved only by code; it never integrates its velocity. Dynamic
/// bodies do not push each other.
///
/// Content fields: "mass" (1), "drag" (0, per second), "useGravity" (true),
/// "isKinematic" (false), "velocity" ([x, y, z]).
class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  /// Linear damping per second.
  float drag = 0.0f;
  bool useGravity = true;
  bool isKinematic = false;
  /// World velocity in units per second.
  Vector3 velocity{0.0f};

  /// Adds a force, acceleration, impulse or velocity change; ignored while kinematic.
  void AddForce(const Vector3& v, ForceMode mode = ForceMode::Force);
  /// Forces and accelerations waiting for the next step (engine use), as an acceleration.
  Vector3 pendingAcceleration() const { return _pendingAcceleration; }
  /// Drops the pending continuous forces (engine use, after a step applied them).
  void ClearPending() { _pendingAcceleration = Vector3{0.0f}; }

  /// Colliders' cached bodies are looked up afresh once this one is gone.
  ~Rigidbody() override;

  /// Engine hook: joins the engine's physics world (before OnEnable).
  void JoinSystems() final;
  /// Engine hook: leaves it, if in (after OnDisable and OnDestroy).
  void LeaveSystems() final;

  static void Bind(Binder<Rigidbody>& b);

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  Vector3 _pendingAcceleration{0.0f};
};

}  // namespace engine
