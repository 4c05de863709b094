/*
 * Gives the physics world a sphere collider's ball in world space.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape SphereCollider::ComputeWorldShape(const Pose& pose) const {
  // Mirrored axes count by size: scale (-3, 1, 2) with radius 0.5 gives 1.5.
  const Vector3 s = glm::abs(pose.scale);
  return WorldShape::Sphere(pose.Apply(center()), std::fabs(_radius) * std::max(s.x, std::max(s.y, s.z)));
}

}  // namespace engine
