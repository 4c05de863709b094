#pragma once
#include "engine/core/Assert.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A box turned with the transform's world rotation, its size scaled by the lossyScale.
///
/// Content fields: those of Collider, then "size" ([x, y, z], default [1, 1, 1]).
class BoxCollider : public Collider {
 public:
  /// Edge lengths before scaling.
  Vector3 size() const { return _size; }
  /// Sets the edge lengths before scaling (none negative; asserted).
  void SetSize(const Vector3& size) {
    if (!HK_ASSERT(size.x >= 0.0f && size.y >= 0.0f && size.z >= 0.0f, "a box's size cannot be negative"))
      return;
    _size = size;
    ShapeChanged();
  }

  WorldShape ComputeWorldShape(const Pose& pose) const override;

  static void Bind(Binder<BoxCollider>& b);

 private:
  Vector3 _size{1.0f};
};

}  // namespace engine
