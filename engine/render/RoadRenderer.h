#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/path/PathCurve.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Lays a flat ground ribbon of `width` along a PathCurve: cross sections every `step` along
/// the road, sides taken square to the direction of travel in the ground plane, and a
/// half-disc at each end so the road neither starts nor stops with a cut edge. The mesh is in
/// world space, rebuilt when the path's points, its placement or a ribbon field change, so the
/// road drawn is always the road walked.
class RoadRenderer : public Renderer {
 public:
  /// The road to cover; required in content.
  Ref<PathCurve> path;
  /// Full width of the ribbon, in world units.
  float width = 2.6f;
  /// Height above the curve, so the ribbon never fights the ground it lies on.
  float lift = 0.02f;
  /// Distance along the road between cross sections.
  float step = 0.25f;
  /// Triangles in each rounded end; 0 ends square.
  int capSegments = 10;
  /// Texture repeats per world unit along the road (across it the texture spans the width).
  float tiling = 0.5f;

  /// The ribbon's triangles in world space (empty without a live path); built on demand.
  const PrimitiveMesh& mesh() const;
  /// Grows by one each time mesh() had to rebuild; a painter re-uploads when it changes.
  uint64_t meshRevision() const;

  /// Names the authored fields for content, clones and the state dump.
  static void Bind(Binder<RoadRenderer>& b);

 private:
  struct Key {
    uint64_t pointsVersion = 0;  // the path's points, without copying them every frame
    Matrix4 pathToWorld{1.0f};
    float width = 0, lift = 0, step = 0, tiling = 0, spacing = 0;
    int capSegments = 0;
    uint64_t pathId = 0;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey() const;
  void Build() const;

  mutable PrimitiveMesh _mesh;
  mutable Key _builtKey;
  mutable bool _built = false;
  mutable uint64_t _revision = 0;
};

}  // namespace engine
