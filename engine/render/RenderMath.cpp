#include "engine/render/RenderMath.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace engine::RenderMath {

Matrix4 PixelToClip(Vector2 size) {
  return glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
}

Vector2 PixelToNdc(Vector2 pixel, Vector2 size) {
  return pixel / size * 2.0f - Vector2(1.0f);
}

std::array<Vector3, 4> BillboardCorners(Vector3 position, Vector2 size, Vector2 pivot,
                                        const Quaternion& cameraRotation) {
  Vector3 right = cameraRotation * Vec3::right * size.x;
  Vector3 up = cameraRotation * Vec3::up * size.y;
  Vector3 bl = position - right * pivot.x - up * pivot.y;
  return {bl, bl + right, bl + right + up, bl + up};
}

std::array<Vector3, 4> PlaneRectCorners(Vector2 min, Vector2 max, const Matrix4& m) {
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
  return {at(min.x, min.y), at(max.x, min.y), at(max.x, max.y), at(min.x, max.y)};
}

}  // namespace engine::RenderMath
