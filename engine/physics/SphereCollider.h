#pragma once
#include "engine/core/Assert.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A ball. Its world radius is `radius` times the largest axis of the transform's lossyScale.
///
/// Content fields: those of Collider, then "radius" (default 0.5).
class SphereCollider : public Collider {
 public:
  /// Radius before scaling.
  float radius() const { return _radius; }
  /// Sets the radius before scaling (not negative; asserted).
  void SetRadius(float r) {
    if (!HK_ASSERT(r >= 0.0f, "a sphere's radius cannot be negative")) return;
    _radius = r;
    ShapeChanged();
  }

  WorldShape ComputeWorldShape(const Pose& pose) const override;

  static void Bind(Binder<SphereCollider>& b);

 private:
  float _radius = 0.5f;
};

}  // namespace engine
