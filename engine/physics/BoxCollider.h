#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box turned with the transform's world rotation, its size scaled by the lossyScale.
///
/// Content fields: those of Collider, then "size" ([x, y, z], default [1, 1, 1]).
class BoxCollider : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";

  Vector3 size{1.0f};

  WorldShape ComputeWorldShape(const Pose& pose) const override;
  Vector3 shapeDims() const override { return size; }

  static void Bind(Binder<BoxCollider>& b);
};

}  // namespace engine
