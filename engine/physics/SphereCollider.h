#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A ball. Its world radius is `radius` times the largest axis of the transform's lossyScale.
///
/// Content fields: those of Collider, then "radius" (default 0.5).
class SphereCollider : public Collider {
 public:
  /// Radius before scaling.
  float radius() const { return _radius; }
  void SetRadius(float r) {
    _radius = r;
    ShapeChanged();
  }

  WorldShape ComputeWorldShape(const Pose& pose) const override;

  static void Bind(Binder<SphereCollider>& b);

 private:
  float _radius = 0.5f;
};

}  // namespace engine
