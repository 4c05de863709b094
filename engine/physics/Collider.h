#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// Base of the solid shapes of physics. A collider takes part in the world while it is enabled
/// on an active object: it joins the engine's PhysicsWorld in an engine hook before OnEnable and
/// leaves it after OnDisable/OnDestroy, so subclasses override those freely. Leaving drops its trigger pairs
/// without exit events; joining again finds its overlaps afresh and raises enter events for them.
///
/// Content fields: "isTrigger" (bool), "center" ([x, y, z], local offset of the shape).
/// Changes to the fields (through the setters or content) or to the transform are picked up at
/// the next physics step.
class Collider : public Component {
 public:
  /// Centre of the shape in the object's local space.
  Vector3 center() const { return _center; }
  void SetCenter(const Vector3& c);
  /// A trigger reports overlaps but never pushes bodies.
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);

  /// The rigid body this collider moves with: the first Rigidbody on its object or a parent.
  /// Kept from one call to the next until some object's components or parents change.
  Rigidbody* attachedRigidbody() const;
  /// The shape in world space for the transform as it is now.
  WorldShape worldShape() const { return ComputeWorldShape(Pose::Of(transform())); }
  /// The shape in world space for a given world placement of the object (engine use).
  virtual WorldShape ComputeWorldShape(const Pose& pose) const = 0;

  /// Engine hook: joins the engine's physics world (before OnEnable).
  void JoinSystems() final;
  /// Engine hook: leaves it, if in (after OnDisable and OnDestroy).
  void LeaveSystems() final;

  static void Bind(Binder<Collider>& b);

 protected:
  /// Subclasses call this after every change of a field their shape is made from: the world
  /// looks at the collider again at its next step, and nothing else would tell it.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  // The shape's fields come last, so that they end the object together with a subclass's own
  // (radius, size): the step reads them for every collider that moved, and together they
  // usually share one cache line.
  PhysicsWorld* _world = nullptr;
  mutable Rigidbody* _body = nullptr;
  mutable uint64_t _bodyVersion = 0;  // GameObject::hierarchyVersion() _body was found at
  int32_t _slot = -1;
  Vector3 _center{0.0f};
  bool _isTrigger = false;
};

}  // namespace engine
