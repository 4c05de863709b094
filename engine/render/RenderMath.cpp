/*
 * Computes drawing geometry from its arguments alone, with no shared state: the pixel projection,
 * world corners of quads, and which lights matter most around a point.
 */
#include "engine/render/RenderMath.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <tuple>

namespace engine::RenderMath {

Matrix4 PixelToClip(Vector2 size) {
  return glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
}

std::array<Vector3, 4> BillboardCorners(Vector3 position, Vector2 size, Vector2 pivot,
                                        const Quaternion& cameraRotation) {
  // Both axes carry the size, so the pivot counts in fractions: size 2 x 1 with pivot (0.5, 0)
  // starts one unit left of the position.
  Vector3 right = cameraRotation * Vec3::right * size.x;
  Vector3 up = cameraRotation * Vec3::up * size.y;
  Vector3 bl = position - right * pivot.x - up * pivot.y;
  return {bl, bl + right, bl + right + up, bl + up};
}

std::array<Vector3, 4> PlaneRectCorners(Vector2 min, Vector2 max, const Matrix4& m) {
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
  return {at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y)};
}

std::vector<size_t> NearestLights(const std::vector<LightSphere>& lights, Vector3 focus, size_t max) {
  // By the gap between the focus and the sphere, then by distance among those that reach it.
  std::vector<std::tuple<float, float, size_t>> order;
  for (size_t i = 0; i < lights.size(); ++i)
    if (lights[i].range > 0.0f) {
      const float d = glm::distance(lights[i].center, focus);
      // The gap is 0 inside a sphere, so distance decides there: d 3 in range 5 beats d 8 in range
      // 20; the index settles full ties.
      order.emplace_back(std::max(0.0f, d - lights[i].range), d, i);
    }
  std::sort(order.begin(), order.end());
  std::vector<size_t> out;
  for (size_t k = 0; k < order.size() && out.size() < max; ++k) out.push_back(std::get<2>(order[k]));
  return out;
}

}  // namespace engine::RenderMath
