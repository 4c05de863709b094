#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/math/Vector.h"

namespace engine::RenderMath {

/// Matrix from pixel space (origin bottom-left, y up) of a target of `size` pixels to clip space.
Matrix4 PixelToClip(Vector2 size);

/// Corners bottom-left, bottom-right, top-right, top-left of a quad `size` world units big that
/// faces the camera (lies in the camera's own x/y plane, upright with it), placed so that its
/// normalised `pivot` point sits on `position`.
std::array<Vector3, 4> BillboardCorners(Vector3 position, Vector2 size, Vector2 pivot,
                                        const Quaternion& cameraRotation);

/// Corners of a rect lying in an object's local x/y plane, mapped to the world by `localToWorld`
/// (world-space canvases): the rect spans `min` to `max` in local units.
std::array<Vector3, 4> PlaneRectCorners(Vector2 min, Vector2 max, const Matrix4& localToWorld);

/// A point light's reach as a sphere: `center`, `range` in world units.
struct LightSphere {
  Vector3 center{0.0f};
  float range = 0.0f;
};

/// Indices of at most `max` of `lights` to draw, those whose sphere comes nearest to `focus`
/// first, the nearer centre among those that reach it (a light around the focus before a larger
/// one farther off that barely reaches it; equal ones by index). Lights of no range are left out.
std::vector<size_t> NearestLights(const std::vector<LightSphere>& lights, Vector3 focus, size_t max);

}  // namespace engine::RenderMath
