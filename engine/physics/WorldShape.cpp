#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Pose Pose::Of(const Transform& t) {
  Pose p{t.localPosition(), t.localRotation(), t.localScale()};
  for (const Transform* q = t.parent(); q; q = q->parent()) {
    const Quaternion qr = q->localRotation();
    const Vector3 qs = q->localScale();
    p.position = qr * (qs * p.position) + q->localPosition();
    p.rotation = qr * p.rotation;
    p.scale = qs * p.scale;
  }
  return p;
}

WorldShape WorldShape::Sphere(const Vector3& c, float r) {
  WorldShape s;
  s.kind = Kind::Sphere;
  s.center = c;
  s.radius = r;
  return s;
}

WorldShape WorldShape::Box(const Vector3& c, const Quaternion& q, const Vector3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = c;
  s.rotation = q;
  s.half = halfExtents;
  return s;
}

Aabb WorldShape::bounds() const {
  if (kind == Kind::Sphere) return {center - Vector3(radius), center + Vector3(radius)};
  const glm::mat3 r = glm::mat3_cast(rotation);
  // Column j of r is the box's j-th axis; the extent along world axis i sums |r[j][i]| * half[j].
  Vector3 e{0.0f};
  for (int j = 0; j < 3; ++j) e += glm::abs(r[j]) * half[j];
  return {center - e, center + e};
}

float WorldShape::minExtent() const {
  return kind == Kind::Sphere ? radius : std::min(half.x, std::min(half.y, half.z));
}

namespace {

bool SphereSphere(const WorldShape& a, const WorldShape& b, Vector3& n, float& depth) {
  Vector3 d = a.center - b.center;
  float sum = a.radius + b.radius;
  float d2 = glm::length2(d);
  if (d2 >= sum * sum) return false;
  float dist = std::sqrt(d2);
  n = dist > 1e-6f ? d / dist : Vec3::up;
  depth = sum - dist;
  return true;
}

// Sphere a against box b.
bool SphereBox(const WorldShape& a, const WorldShape& b, Vector3& n, float& depth) {
  const Quaternion inv = glm::conjugate(b.rotation);
  const Vector3 local = inv * (a.center - b.center);
  const Vector3 q = glm::clamp(local, -b.half, b.half);
  const Vector3 diff = local - q;
  const float d2 = glm::length2(diff);
  if (d2 > 0.0f) {
    if (d2 >= a.radius * a.radius) return false;
    float dist = std::sqrt(d2);
    n = b.rotation * (diff / dist);
    depth = a.radius - dist;
    return true;
  }
  // Centre inside the box: leave through the nearest face.
  int axis = 0;
  float best = b.half.x - std::fabs(local.x);
  for (int i = 1; i < 3; ++i) {
    float f = b.half[i] - std::fabs(local[i]);
    if (f < best) {
      best = f;
      axis = i;
    }
  }
  Vector3 ln{0.0f};
  ln[axis] = local[axis] >= 0.0f ? 1.0f : -1.0f;
  n = b.rotation * ln;
  depth = a.radius + best;
  return true;
}

// Separating-axis test of two oriented boxes; the axis of least overlap gives the normal.
bool BoxBox(const WorldShape& a, const WorldShape& b, Vector3& n, float& depth) {
  const glm::mat3 ra = glm::mat3_cast(a.rotation);
  const glm::mat3 rb = glm::mat3_cast(b.rotation);
  const Vector3 t = a.center - b.center;
  float best = 1e30f;
  Vector3 bestAxis{0.0f, 1.0f, 0.0f};
  auto test = [&](Vector3 axis, float bias) {
    float len2 = glm::length2(axis);
    if (len2 < 1e-10f) return true;  // parallel edges: the face axes already decide
    axis /= std::sqrt(len2);
    float pa = a.half.x * std::fabs(glm::dot(ra[0], axis)) + a.half.y * std::fabs(glm::dot(ra[1], axis)) +
               a.half.z * std::fabs(glm::dot(ra[2], axis));
    float pb = b.half.x * std::fabs(glm::dot(rb[0], axis)) + b.half.y * std::fabs(glm::dot(rb[1], axis)) +
               b.half.z * std::fabs(glm::dot(rb[2], axis));
    float dist = glm::dot(t, axis);
    float overlap = pa + pb - std::fabs(dist);
    if (overlap <= 0.0f) return false;
    // Edge axes get a small handicap so that resting contacts resolve along a face normal.
    if (overlap * bias < best) {
      best = overlap * bias;
      depth = overlap;
      bestAxis = dist >= 0.0f ? axis : -axis;
    }
    return true;
  };
  for (int i = 0; i < 3; ++i)
    if (!test(ra[i], 1.0f)) return false;
  for (int i = 0; i < 3; ++i)
    if (!test(rb[i], 1.0f)) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (!test(glm::cross(ra[i], rb[j]), 1.05f)) return false;
  n = bestAxis;
  return true;
}

}  // namespace

bool ShapePenetration(const WorldShape& a, const WorldShape& b, Vector3& normal, float& depth) {
  using K = WorldShape::Kind;
  if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b, normal, depth);
  if (a.kind == K::Sphere && b.kind == K::Box) return SphereBox(a, b, normal, depth);
  if (a.kind == K::Box && b.kind == K::Sphere) {
    if (!SphereBox(b, a, normal, depth)) return false;
    normal = -normal;
    return true;
  }
  return BoxBox(a, b, normal, depth);
}

namespace {

// The yes/no forms below answer the same question as ShapePenetration with depth > 0, but
// without square roots or normals: trigger pairs only ask whether.

bool SphereBoxOverlap(const WorldShape& a, const WorldShape& b) {
  const Vector3 local = glm::conjugate(b.rotation) * (a.center - b.center);
  const Vector3 diff = local - glm::clamp(local, -b.half, b.half);
  const float d2 = glm::length2(diff);
  if (d2 > 0.0f) return d2 < a.radius * a.radius;
  // Centre inside: the push-out depth is radius plus the distance to the nearest face.
  const Vector3 room = b.half - glm::abs(local);
  return a.radius + std::min(room.x, std::min(room.y, room.z)) > 0.0f;
}

bool BoxBoxOverlap(const WorldShape& a, const WorldShape& b) {
  const glm::mat3 ra = glm::mat3_cast(a.rotation);
  const glm::mat3 rb = glm::mat3_cast(b.rotation);
  const Vector3 t = a.center - b.center;
  // Every projection scales with the axis length, so axes need no normalising to compare.
  auto separated = [&](const Vector3& axis) {
    if (glm::length2(axis) < 1e-10f) return false;  // parallel edges: the face axes decide
    float pa = a.half.x * std::fabs(glm::dot(ra[0], axis)) + a.half.y * std::fabs(glm::dot(ra[1], axis)) +
               a.half.z * std::fabs(glm::dot(ra[2], axis));
    float pb = b.half.x * std::fabs(glm::dot(rb[0], axis)) + b.half.y * std::fabs(glm::dot(rb[1], axis)) +
               b.half.z * std::fabs(glm::dot(rb[2], axis));
    return pa + pb - std::fabs(glm::dot(t, axis)) <= 0.0f;
  };
  for (int i = 0; i < 3; ++i)
    if (separated(ra[i]) || separated(rb[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (separated(glm::cross(ra[i], rb[j]))) return false;
  return true;
}

}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Sphere && b.kind == K::Sphere) {
    const float sum = a.radius + b.radius;
    return glm::length2(a.center - b.center) < sum * sum;
  }
  if (a.kind == K::Sphere) return SphereBoxOverlap(a, b);
  if (b.kind == K::Sphere) return SphereBoxOverlap(b, a);
  return BoxBoxOverlap(a, b);
}

}  // namespace engine
