#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// Plan-view geometry of navigation. A Vector2 here is a ground-plane point (world x, world z).

/// Plan-view axis-aligned box.
struct NavBox2 {
  Vector2 min{0.0f};
  Vector2 max{0.0f};
  /// True when the boxes share interior or boundary points.
  bool Overlaps(const NavBox2& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  /// A box around a point.
  static NavBox2 Around(const Vector2& c, float r) { return {c - Vector2(r), c + Vector2(r)}; }
};

/// A one-sided wall: it stops a disc coming from its free side (the side `normal` points to)
/// and ignores one behind it. Vertical span: the heights at which it blocks.
struct NavWall {
  Vector2 a{0.0f}, b{0.0f};
  Vector2 normal{0.0f};
  float y0 = -std::numeric_limits<float>::infinity();
  float y1 = std::numeric_limits<float>::infinity();
};

/// An upright cylinder, blocking from all sides.
struct NavPost {
  Vector2 center{0.0f};
  float radius = 0.0f;
  float y0 = 0.0f, y1 = 0.0f;
};

/// An upright box turned about Y: unit axes in plan and half extents along them.
struct NavBlock {
  Vector2 center{0.0f};
  Vector2 axisX{1.0f, 0.0f}, axisZ{0.0f, 1.0f};
  Vector2 half{0.5f};
  float y0 = 0.0f, y1 = 0.0f;
  /// The block's four sides as walls facing out.
  void AppendWalls(std::vector<NavWall>& out) const;
  /// Plan-view bounds of the block.
  NavBox2 bounds() const;
};

/// Where a swept disc first touches something: the fraction of the move and the surface normal.
struct NavHit {
  float t = 2.0f;
  Vector2 normal{0.0f};
  /// True when something was touched within the move.
  bool hit() const { return t <= 1.0f; }
};

namespace NavGeometry {
/// Sorts ids and drops repeats.
inline void SortUnique(std::vector<uint32_t>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}
/// 2D cross product (z of the 3D cross).
inline float Cross(const Vector2& a, const Vector2& b) {
  return a.x * b.y - a.y * b.x;
}
/// Plan view of a world point.
inline Vector2 Plan(const Vector3& p) {
  return {p.x, p.z};
}
/// Closest point to p on segment ab.
Vector2 ClosestOnSegment(const Vector2& p, const Vector2& a, const Vector2& b);
/// Earliest touch of a disc of radius r moving from p by d with a circle (c, R): merged into hit.
void SweepCircle(const Vector2& p, const Vector2& d, const Vector2& c, float R, NavHit& hit);
/// Earliest touch of a disc of radius r moving from p by d with a one-sided wall.
void SweepWall(const Vector2& p, const Vector2& d, float r, const NavWall& w, NavHit& hit);
}  // namespace NavGeometry

/// Build-once uniform grid of item ids over plan-view boxes, stored densely over the items'
/// extent. Items that would cover very many cells (a whole-level floor, its long outer walls)
/// sit in a list every query visits; the cell size grows when the extent would need too many.
class NavGrid {
 public:
  /// Fills the grid; ids are whatever the caller uses to find its items.
  void Build(float cellSize, const std::vector<std::pair<NavBox2, uint32_t>>& items);
  /// Appends the ids of items whose cells meet the box (may repeat an id; sort and dedupe).
  void Collect(const NavBox2& box, std::vector<uint32_t>& out) const;
  /// True when nothing was put in.
  bool empty() const { return _ids.empty() && _always.empty(); }

 private:
  int32_t CellX(float v) const;
  int32_t CellZ(float v) const;

  float _inv = 0.25f;
  Vector2 _origin{0.0f};
  int32_t _nx = 0, _nz = 0;
  std::vector<uint32_t> _start;  // per cell (row-major, z then x), first index in _ids; one extra at the end
  std::vector<uint32_t> _ids;
  std::vector<uint32_t> _always;
};

}  // namespace engine
