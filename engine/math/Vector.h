#pragma once
// Vectors and quaternions are GLM's. The engine's convention is left-handed, Y up, +Z forward:
// the numbers are plain GLM numbers, only the renderer cares about handedness.
#ifndef GLM_FORCE_SILENT_WARNINGS
#define GLM_FORCE_SILENT_WARNINGS
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};

/// Length of v.
inline float Magnitude(const Vector3& v) {
  return glm::length(v);
}
/// Unit vector along v, or zero for a (near) zero vector.
inline Vector3 Normalized(const Vector3& v) {
  float m = glm::length(v);
  return m > 1e-5f ? v / m : zero;
}
/// Distance between two points.
inline float Distance(const Vector3& a, const Vector3& b) {
  return glm::length(a - b);
}
/// Moves current towards target by at most maxDelta, without overshooting.
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float m = glm::length(d);
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}
/// Unclamped-free linear blend: t is clamped to [0, 1].
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  t = glm::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};

/// Rotation from euler angles in degrees, applied Z first, then X, then Y.
inline Quaternion Euler(const Vector3& degrees) {
  Vector3 r = glm::radians(degrees);
  Quaternion qx = glm::angleAxis(r.x, Vector3{1, 0, 0});
  Quaternion qy = glm::angleAxis(r.y, Vector3{0, 1, 0});
  Quaternion qz = glm::angleAxis(r.z, Vector3{0, 0, 1});
  return qy * qx * qz;
}
inline Quaternion Euler(float x, float y, float z) {
  return Euler(Vector3{x, y, z});
}

/// Euler angles in degrees (each in [0, 360)) that Euler() turns back into q.
Vector3 EulerAngles(const Quaternion& q);

/// Rotation whose forward (+Z) is along `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3{0, 1, 0});

/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
/// Turns `from` towards `to` by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
}  // namespace Quat

}  // namespace engine
