#pragma once
#include <optional>
#include <vector>

#include "engine/content/Contexts.h"
#include "engine/math/Vector.h"

namespace engine {

/// One convex walkable polygon of a NavMesh, in the mesh object's local space.
///
/// Authored as a list of corner points, either all [x, z] (the polygon lies flat at its height)
/// or all [x, y, z] (a sloped polygon, its surface the plane through the corners); or as an
/// object {"points": [...], "height": h} to give a flat polygon its own height. A flat polygon
/// without a height uses the mesh's "height". Corners may go round either way; the polygon
/// must have at least three corners and be convex in plan view (a load error otherwise).
struct NavPolygon {
  /// Corners; for a flat polygon their y is ignored.
  std::vector<Vector3> points;
  /// Authored as [x, z] corners.
  bool flat = true;
  /// Height of a flat polygon; unset: the mesh's height.
  std::optional<float> height;

  /// A flat polygon from plan-view corners (x, z).
  static NavPolygon FromXZ(const std::vector<Vector2>& xz, std::optional<float> height = std::nullopt);
  /// A sloped polygon from 3D corners.
  static NavPolygon FromPoints(std::vector<Vector3> corners);
  /// Why the corners do not make a usable polygon, or "" when they do.
  std::string Problem() const;
};

template <class T, class Enable>
struct Codec;

/// Content form of a NavPolygon (see NavPolygon).
template <>
struct Codec<NavPolygon, void> {
  static void Read(NavPolygon& v, const Json& j, ReadContext& c);
  static Json Write(const NavPolygon& v, WriteContext& w);
  static void Copy(const NavPolygon& s, NavPolygon& d, CopyContext&) { d = s; }
};

}  // namespace engine
