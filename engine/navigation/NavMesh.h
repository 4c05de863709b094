#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshStaticObstacle.h"
#include "engine/navigation/NavPolygon.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class NavigationWorld;

/// The walkable area of a scene: the union of authored convex polygons on the ground plane,
/// less fixed obstacles. Everything is authored in the object's local space and placed by its
/// transform (normally left at the origin); meshes are seen in plan view, so walkable areas
/// should not lie above one another. The mesh takes part in navigation while enabled on an
/// active object.
///
/// Content fields:
/// - "height": height of flat polygons that give none (default 0);
/// - "polygons": list of NavPolygon — each a list of corners [x, z] or [x, y, z], or
///   {"points": [...], "height": h}; neighbouring polygons join where they share or overlap
///   edges (a gap under 1 cm counts as joined);
/// - "obstacles": list of NavMeshStaticObstacle {"shape", "center", "size", "radius",
///   "height", "rotation"}.
/// Edits made from code take effect after Rebuild(); moving the object is noticed from the
/// next frame.
class NavMesh : public Component {
 public:
  float height = 0.0f;
  std::vector<NavPolygon> polygons;
  std::vector<NavMeshStaticObstacle> obstacles;

  /// Recomputes the walkable area from the fields at the next query.
  void Rebuild() { _dirty = true; }

  /// True when the plan-view point lies on a walkable polygon (within `tolerance`).
  bool Contains(const Vector3& p, float tolerance = 1e-3f) const {
    return Locate(NavGeometry::Plan(p), tolerance) >= 0;
  }
  /// Index of a baked polygon holding the plan-view point (the `hint` polygon first), or -1.
  int Locate(const Vector2& p, float tolerance = 1e-3f, int hint = -1) const;
  /// Surface height of baked polygon `poly` at the plan-view point.
  float HeightOn(int poly, const Vector2& p) const;
  /// The nearest point of the walkable area (at its surface height).
  Vector3 ClosestPoint(const Vector3& p) const;

  /// Engine hook: joins the engine's navigation world (before OnEnable).
  void JoinSystems() final;
  /// Engine hook: leaves it, if in (after OnDisable and OnDestroy).
  void LeaveSystems() final;

  static void Bind(Binder<NavMesh>& b);

  /// Baked, world-space form (engine use).
  struct Poly {
    std::vector<Vector2> corners;  // counter-clockwise in (x, z)
    std::vector<Vector2> inward;   // unit normal of the edge from corner i, facing in
    Vector3 planePoint{0.0f};
    Vector3 planeNormal{0.0f, 1.0f, 0.0f};
    NavBox2 box;
  };
  struct Baked {
    std::vector<Poly> polys;
    std::vector<NavWall> walls;  // outer border, facing in
    std::vector<NavPost> posts;
    std::vector<NavBlock> blocks;
    NavGrid polyGrid, wallGrid, postGrid, blockGrid;
  };
  /// The baked data, rebaked first when the fields were rebuilt or the object moved (the
  /// placement is looked at once per frame).
  const Baked& baked() const;

 private:
  void Bake() const;
  bool PolyContains(const Poly& poly, const Vector2& p, float tolerance) const;
  float PolyHeight(const Poly& poly, const Vector2& p) const;

  friend class NavigationWorld;
  NavigationWorld* _world = nullptr;
  mutable Baked _baked;
  mutable bool _dirty = true;
  mutable Pose _bakedPose;
  mutable uint64_t _poseFrame = ~0ull;
  mutable std::vector<uint32_t> _scratch;
};

}  // namespace engine
