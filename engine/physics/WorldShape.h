#pragma once
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class Transform;

/// Axis-aligned box in world space.
struct Aabb {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
  /// True when the two boxes share interior or boundary points.
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

/// World placement of a transform, gathered in one walk up the parent chain.
struct Pose {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};
  /// Same numbers as Transform::position(), rotation() and lossyScale(), for a third of the work.
  static Pose Of(const Transform& t);
  /// A local point taken to world space.
  Vector3 Apply(const Vector3& local) const { return position + rotation * (scale * local); }
};

/// A collider's solid in world space: a sphere or an oriented box.
struct WorldShape {
  enum class Kind : uint8_t { Sphere, Box };
  Kind kind = Kind::Sphere;
  Vector3 center{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  // boxes only
  Vector3 half{0.0f};                           // boxes only: half extents along the box's axes
  float radius = 0.0f;                          // spheres only

  /// A ball of radius r around c.
  static WorldShape Sphere(const Vector3& c, float r);
  /// A box centred at c, turned by q, with the given half extents.
  static WorldShape Box(const Vector3& c, const Quaternion& q, const Vector3& halfExtents);

  /// Smallest world axis-aligned box holding the shape.
  Aabb bounds() const;
  /// Smallest half-thickness: how far the shape may move in one go without skipping a thin wall.
  float minExtent() const;
  bool operator==(const WorldShape& o) const {
    return kind == o.kind && center == o.center && rotation == o.rotation && half == o.half &&
           radius == o.radius;
  }
  bool operator!=(const WorldShape& o) const { return !(*this == o); }
};

/// True when the two shapes share interior points (touching surfaces do not count).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

/// Penetration of `a` into `b`: when they overlap, `normal` (unit, pointing from b towards a)
/// and `depth` say how far a must move along normal to just touch b. False when apart.
bool ShapePenetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth);

}  // namespace engine
