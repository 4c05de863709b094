/*
 * Turns an obstacle's local shape and world pose into a plan-view footprint with a height span,
 * filling either the post or the block and leaving the other untouched.
 */
#include "engine/navigation/NavMeshStaticObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/WorldShape.h"

namespace engine {

namespace NavFootprint {

void Make(NavMeshObstacleShape shape, const Pose& pose, const Vector3& center, const Quaternion& turn,
          const Vector3& size, float radius, float height, NavBlock& block, NavPost& post) {
  const Vector3 c = pose.Apply(center);
  const Vector3 s = glm::abs(pose.scale);
  if (shape == NavMeshObstacleShape::Cylinder) {
    post.center = {c.x, c.z};
    // The post stays round under uneven scale by taking the larger horizontal factor: radius 0.5
    // with scale (2, 1, 3) gives 1.5.
    post.radius = std::fabs(radius) * std::max(s.x, s.z);
    float h = std::fabs(height) * s.y * 0.5f;
    post.y0 = c.y - h;
    post.y1 = c.y + h;
    return;
  }
  // Only the turn about Y survives in plan view: take the forward axis flattened.
  const Quaternion q = pose.rotation * turn;
  Vector3 f = q * Vec3::forward;
  Vector2 az{f.x, f.z};
  float l = glm::length(az);
  // A forward axis pointing straight up or down has no plan direction, so a fixed one avoids
  // dividing by zero.
  az = l > 1e-6f ? az / l : Vector2{0.0f, 1.0f};
  block.center = {c.x, c.z};
  block.axisZ = az;
  block.axisX = {az.y, -az.x};
  Vector3 half = glm::abs(size) * s * 0.5f;
  block.half = {half.x, half.z};
  block.y0 = c.y - half.y;
  block.y1 = c.y + half.y;
}

}  // namespace NavFootprint

}  // namespace engine
