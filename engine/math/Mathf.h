#pragma once
#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

/// Clamps v into [lo, hi].
inline float Clamp(float v, float lo, float hi) {
  return std::max(lo, std::min(hi, v));
}
inline int Clamp(int v, int lo, int hi) {
  return std::max(lo, std::min(hi, v));
}
/// Clamps v into [0, 1].
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
/// Linear blend with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
/// Moves current towards target by at most maxDelta.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine::Mathf
