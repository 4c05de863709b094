/*
 * Places the box by the pose; glm::abs keeps the half extents non-negative under mirroring scales.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

WorldShape BoxCollider::ComputeWorldShape(const Pose& pose) const {
  return WorldShape::Box(pose.Apply(center()), pose.rotation, glm::abs(_size * pose.scale) * 0.5f);
}

}  // namespace engine
