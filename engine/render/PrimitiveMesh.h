#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

/// Triangles of a built-in shape, ready to upload. Each triangle's vertices turn so that
/// cross(b - a, c - a) points out of the surface; in the left-handed world that means
/// clockwise as seen from outside, which the renderer declares front-facing.
struct PrimitiveMesh {
  struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
  };
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;

  /// The mesh of a built-in shape; built once and cached (the result lives for the process).
  static const PrimitiveMesh& Get(PrimitiveType type);
  /// Segments around the round shapes (sphere, cylinder, cone, capsule) at full detail.
  static constexpr int kFullSegments = 24;
  /// Builds the mesh of a built-in shape; round shapes get `segments` around (at least 6, a
  /// multiple of 2), and the caps of spheres and capsules rings to match, so that a coarser
  /// mesh keeps the same shape for things drawn small.
  static PrimitiveMesh Build(PrimitiveType type, int segments = kFullSegments);
  /// The Plane cut into `cells` x `cells` squares sharing their corners: the same surface,
  /// uvs and turn, with corners enough for lighting worked out per corner to show a small
  /// light on it.
  static PrimitiveMesh PlaneGrid(int cells);
};

}  // namespace engine
