#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A ball. Its world radius is `radius` times the largest axis of the transform's lossyScale.
///
/// Content fields: those of Collider, then "radius" (default 0.5).
class SphereCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";

  float radius = 0.5f;

  WorldShape ComputeWorldShape(const Pose& pose) const override;
  Vector3 shapeDims() const override { return {radius, 0.0f, 0.0f}; }

  static void Bind(Binder<SphereCollider>& b);
};

}  // namespace engine
