#pragma once
#include "engine/core/EnumNames.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavGeometry.h"

namespace engine {

class Transform;
template <class T>
class Binder;
struct Pose;

/// Footprint kind of a navigation obstacle.
HK_ENUM(NavMeshObstacleShape, Box, Cylinder)

/// A fixed obstacle authored inside a NavMesh, in the mesh object's local space.
///
/// Content: {"shape": "Box" | "Cylinder", "center": [x, y, z], "size": [x, y, z] (box),
/// "radius": r, "height": h (cylinder), "rotation": [0, yaw, 0] (euler degrees; only the turn
/// about Y matters)}.
struct NavMeshStaticObstacle {
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center{0.0f};
  Vector3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

  static void Bind(Binder<NavMeshStaticObstacle>& b);
};

namespace NavFootprint {
/// Plan-view footprint of a box (size) or cylinder (radius, height) placed by a world pose and
/// a further local placement (centre, turn). Fills the block or the post for the shape.
void Make(NavMeshObstacleShape shape, const Pose& pose, const Vector3& center, const Quaternion& turn,
          const Vector3& size, float radius, float height, NavBlock& block, NavPost& post);
}  // namespace NavFootprint

}  // namespace engine
