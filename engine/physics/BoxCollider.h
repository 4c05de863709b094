#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A box turned with the transform's world rotation, its size scaled by the lossyScale.
///
/// Content fields: those of Collider, then "size" ([x, y, z], default [1, 1, 1]).
class BoxCollider : public Collider {
 public:
  /// Edge lengths before scaling.
  Vector3 size() const { return _size; }
  void SetSize(const Vector3& size) {
    _size = size;
    ShapeChanged();
  }

  WorldShape ComputeWorldShape(const Pose& pose) const override;

  static void Bind(Binder<BoxCollider>& b);

 private:
  Vector3 _size{1.0f};
};

}  // namespace engine
