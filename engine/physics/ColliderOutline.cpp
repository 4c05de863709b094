/*
 * Turns shapes into pairs of world points, appended behind what the list already holds; a kind
 * other than Box is drawn as a sphere.
 */
#include "engine/physics/ColliderOutline.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"

namespace engine {

void ColliderOutline::Append(const WorldShape& shape, std::vector<Vector3>& lineEnds) {
  if (shape.kind == WorldShape::Kind::Box) {
    auto corner = [&](int i) {
      // Bits 0, 1 and 2 pick the side in x, y and z: corner 5 is (+, -, +).
      const Vector3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
      return shape.center + shape.rotation * (sign * shape.half);
    };
    // Corners numbered by their sign bits: an edge joins two that differ in one bit.
    for (int i = 0; i < 8; ++i)
      for (int bit : {1, 2, 4})
        if (!(i & bit)) {
          // Starting only from the end whose bit is clear gives each edge once: 8 * 3 / 2 = 12.
          lineEnds.push_back(corner(i));
          lineEnds.push_back(corner(i | bit));
        }
    return;
  }
  const Vector3 axes[3][2] = {
      {Vec3::right, Vec3::up}, {Vec3::up, Vec3::forward}, {Vec3::forward, Vec3::right}};
  for (const auto& plane : axes) {
    auto at = [&](int k) {
      const float a = 2.0f * Mathf::PI * static_cast<float>(k) / kCircleSegments;
      return shape.center + shape.radius * (std::cos(a) * plane[0] + std::sin(a) * plane[1]);
    };
    for (int k = 0; k < kCircleSegments; ++k) {
      lineEnds.push_back(at(k));
      // The last k + 1 is 32, a full turn, which closes the circle.
      lineEnds.push_back(at(k + 1));
    }
  }
}

void ColliderOutline::AppendScene(Scene& scene, std::vector<Vector3>& lineEnds) {
  for (Collider* c : scene.FindAll<Collider>())
    if (c->isActiveAndEnabled()) Append(c->worldShape(), lineEnds);
}

}  // namespace engine
