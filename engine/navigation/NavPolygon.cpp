/*
 * Builds, checks and converts the convex polygons that make up a walkable area. Reading accepts a
 * bare corner list or an object with points and a height, works out from the corners whether the
 * polygon is flat, and finishes by running the same geometry check that other callers can use.
 * Writing picks the shorter list form whenever no height is set.
 */
#include "engine/navigation/NavPolygon.h"

#include <cmath>

#include "engine/content/Codec.h"
#include "engine/navigation/NavGeometry.h"

namespace engine {

// The plan-view y becomes z; the stored y stays 0 and carries no height, which is why the height
// travels separately.
NavPolygon NavPolygon::FromXZ(const std::vector<Vector2>& xz, std::optional<float> height) {
  NavPolygon p;
  for (const auto& v : xz) p.points.push_back({v.x, 0.0f, v.y});
  p.flat = true;
  p.height = height;
  return p;
}

NavPolygon NavPolygon::FromPoints(std::vector<Vector3> corners) {
  NavPolygon p;
  p.points = std::move(corners);
  p.flat = false;
  return p;
}

std::string NavPolygon::Problem() const {
  const size_t n = points.size();
  if (n < 3) return "a walkable polygon needs at least three corners";
  // Sums twice the signed plan area, so a unit square gives 2 or -2 depending on its winding.
  // Doubles keep small polygons far from the origin from losing their area to rounding.
  double area = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const Vector3& a = points[i];
    const Vector3& b = points[(i + 1) % n];
    area += double(a.x) * b.z - double(b.x) * a.z;
  }
  if (std::fabs(area) < 1e-8) return "a walkable polygon must have an area in plan view";
  // Multiplying by the winding sign lets one test below serve both corner orders.
  const float sign = area > 0.0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = NavGeometry::Plan(points[i]);
    Vector2 b = NavGeometry::Plan(points[(i + 1) % n]);
    Vector2 c = NavGeometry::Plan(points[(i + 2) % n]);
    // Straight corners are fine; a turn the other way is not.
    float turn = NavGeometry::Cross(b - a, c - b) * sign;
    // The limit scales with both edge lengths, so it bounds the sine of the turn and not a size in
    // units. A repeated corner gives a zero turn, which passes.
    if (turn < -1e-5f * (glm::length(b - a) * glm::length(c - b) + 1e-12f))
      return "a walkable polygon must be convex (corner " + std::to_string((i + 1) % n) +
             " turns the other way)";
  }
  return "";
}

namespace {
bool ReadPoints(NavPolygon& v, const Json& j, ReadContext& c) {
  if (!j.is_array()) {
    c.Expected("a list of corners [x, z] or [x, y, z]", j);
    return false;
  }
  v.points.clear();
  // Zero means no corner has been read yet; the first corner then fixes the dimension for the
  // rest.
  size_t dims = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    ReadContext::Scope s(c, "[" + std::to_string(i) + "]");
    const Json& p = j[i];
    bool ok = p.is_array() && (p.size() == 2 || p.size() == 3);
    float corner[3] = {0.0f, 0.0f, 0.0f};
    for (size_t k = 0; ok && k < p.size(); ++k) ok = JsonText::ToFloat(p[k], corner[k]);
    if (!ok) {
      c.Expected("a corner [x, z] or [x, y, z]", p);
      return false;
    }
    if (dims == 0) dims = p.size();
    if (p.size() != dims) {
      c.Error("corners of one polygon must all be [x, z] or all be [x, y, z]");
      return false;
    }
    auto f = [&](size_t k) { return corner[k]; };
    v.points.push_back(dims == 2 ? Vector3{f(0), 0.0f, f(1)} : Vector3{f(0), f(1), f(2)});
  }
  // An empty list leaves dims at 0 and counts as flat; Problem then rejects it for having too few
  // corners.
  v.flat = dims != 3;
  return true;
}
}  // namespace

void Codec<NavPolygon, void>::Read(NavPolygon& v, const Json& j, ReadContext& c) {
  // Starting from defaults keeps an old height from surviving when the new content has none.
  v = NavPolygon{};
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "points" && it.key() != "height") {
        ReadContext::Scope s(c, it.key());
        return c.Error("unknown polygon key " + JsonText::Quote(it.key()) + " (points, height)");
      }
    if (!j.contains("points")) return c.Expected("a polygon {\"points\": [...], \"height\": h}", j);
    {
      ReadContext::Scope s(c, "points");
      if (!ReadPoints(v, j["points"], c)) return;
    }
    if (j.contains("height")) {
      ReadContext::Scope s(c, "height");
      // The flat flag is known only once the corners are read, so points are handled before height
      // whatever their order in the content.
      if (!v.flat) return c.Error("a polygon with [x, y, z] corners takes its heights from them");
      float h = 0.0f;
      Codec<float>::Read(h, j["height"], c);
      v.height = h;
    }
  } else if (!ReadPoints(v, j, c)) {
    return;
  }
  // Reached only when the parts were read without a structural error, so a badly formed corner is
  // not reported a second time as bad geometry.
  std::string problem = v.Problem();
  if (!problem.empty()) c.Error(problem);
}

Json Codec<NavPolygon, void>::Write(const NavPolygon& v, WriteContext&) {
  Json pts = Json::array();
  for (const auto& p : v.points) {
    if (v.flat)
      pts.push_back(Json::array({JsonText::FromFloat(p.x), JsonText::FromFloat(p.z)}));
    else
      pts.push_back(
          Json::array({JsonText::FromFloat(p.x), JsonText::FromFloat(p.y), JsonText::FromFloat(p.z)}));
  }
  // Without a height the bare list holds everything, and reading it back leaves the height unset,
  // so the mesh's height still applies.
  if (!v.height) return pts;
  Json o = Json::object();
  o["points"] = pts;
  o["height"] = JsonText::FromFloat(*v.height);
  return o;
}

}  // namespace engine
