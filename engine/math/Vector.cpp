#include "engine/math/Vector.h"

#include <cmath>

namespace engine::Quat {

namespace {
float Wrap360(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
  // Inverse of qy * qx * qz: read the rotation matrix of that product.
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  // m[col][row]; rotated basis vectors are the columns.
  float sx = -m[2][1];
  sx = glm::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole remaining turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return identity;
  Vector3 f = forward / len;
  Vector3 r = glm::cross(up, f);
  if (glm::length2(r) < 1e-10f) {
    // Looking straight along up: pick any perpendicular right vector.
    r = glm::cross(Vector3{0, 0, 1}, f);
    if (glm::length2(r) < 1e-10f) r = glm::cross(Vector3{1, 0, 0}, f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  d = glm::min(d, 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 1e-4f) return to;
  float t = glm::min(1.0f, maxDegrees / angle);
  return glm::slerp(from, to, t);
}

}  // namespace engine::Quat
