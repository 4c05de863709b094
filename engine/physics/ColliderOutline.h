#pragma once
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Scene;

/// The wire outline of colliders as line segments, for a debugging view that shows where the
/// physics sees things: a box's twelve edges, a sphere's three great circles (one about each
/// of the world's axes). Pure geometry; the window draws it.
struct ColliderOutline {
  /// Sides of each circle of a sphere.
  static constexpr int kCircleSegments = 32;
  /// Appends the outline of one shape, two points per segment.
  static void Append(const WorldShape& shape, std::vector<Vector3>& lineEnds);
  /// Appends the outlines of every enabled collider on an active object of the scene.
  static void AppendScene(Scene& scene, std::vector<Vector3>& lineEnds);
};

}  // namespace engine
