/*
 * Turns authored polygons and obstacles into a baked, world-space walkable area and answers
 * plan-view queries on it. Queries fetch their data through baked(), which first rebakes when the
 * mesh is marked dirty or its pose has changed. A bake converts the polygons, indexes them in a
 * grid, uses that grid to find edges without a neighbour, which become border walls, and then adds
 * the obstacles. Polygon indices refer to the current bake, so one kept across a rebake may name
 * another polygon.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

namespace {
// Edges of two polygons closer than this join (authoring slack); also how far outside an edge
// we look for a neighbour.
constexpr float kJoin = 0.01f;
constexpr float kCell = 4.0f;
// Shortest edge or leftover piece that becomes a wall; skipping shorter edges also keeps the
// division by edge length away from zero.
constexpr float kMinWall = 1e-4f;

// Compares exactly, without a tolerance, so even a tiny change of the transform leads to a rebake.
bool SamePose(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

}  // namespace

void NavMesh::JoinSystems() {
  Engine::Instance().GetSystem<NavigationWorld>().Register(*this);
}
void NavMesh::LeaveSystems() {
  if (_world) _world->Unregister(*this);
}

// The pose is compared once per frame number, while _dirty is tested on every call, so Rebuild()
// takes effect within the same frame. The reference points at _baked, whose contents the next bake
// replaces; don't keep pointers into it.
const NavMesh::Baked& NavMesh::baked() const {
  const uint64_t frame = Engine::HasInstance() ? Engine::Instance().frameCount() : 0;
  if (frame != _poseFrame) {
    _poseFrame = frame;
    if (!SamePose(Pose::Of(transform()), _bakedPose)) _dirty = true;
  }
  if (_dirty) Bake();
  return _baked;
}

namespace {
// The polygon in world space, wound counter-clockwise seen from above, with its plane and the
// inward normal of each edge; nothing when it has no area to walk on.
std::optional<NavMesh::Poly> WorldPoly(const NavPolygon& src, float defaultHeight, const Pose& pose) {
  std::vector<Vector3> w;
  for (const auto& p : src.points) {
    // The height is put in before the pose is applied, so it is a local height that the object's
    // scale and rotation also affect.
    Vector3 local = src.flat ? Vector3{p.x, src.height.value_or(defaultHeight), p.z} : p;
    w.push_back(pose.Apply(local));
  }
  // Twice the signed plan area; only its sign matters. Negative means clockwise in (x, z), and the
  // corners are reversed because the inward normals and AddCovered both take the inside to be left
  // of each edge.
  double area = 0.0;
  for (size_t k = 0; k < w.size(); ++k) {
    const Vector3& a = w[k];
    const Vector3& c = w[(k + 1) % w.size()];
    area += double(a.x) * c.z - double(c.x) * a.z;
  }
  if (area < 0.0) std::reverse(w.begin(), w.end());
  // Newell's normal: robust for any number of nearly coplanar corners.
  Vector3 n{0.0f};
  Vector3 centroid{0.0f};
  for (size_t k = 0; k < w.size(); ++k) {
    const Vector3& a = w[k];
    const Vector3& c = w[(k + 1) % w.size()];
    n.x += (a.y - c.y) * (a.z + c.z);
    n.y += (a.z - c.z) * (a.x + c.x);
    n.z += (a.x - c.x) * (a.y + c.y);
    centroid += a;
  }
  if (glm::length(n) < 1e-12f) return std::nullopt;
  n = glm::normalize(n);
  // Counter-clockwise corners in (x, z) give a downward Newell normal: the unit square (0,0),
  // (1,0), (1,1), (0,1) sums to n.y = -2. Flipping makes it point up.
  if (n.y < 0.0f) n = -n;
  if (n.y < 1e-3f) return std::nullopt;  // standing on its edge: nothing to walk on
  NavMesh::Poly poly;
  poly.planeNormal = n;
  poly.planePoint = centroid / static_cast<float>(w.size());
  poly.box = {Vector2(1e30f), Vector2(-1e30f)};
  for (const auto& p : w) {
    Vector2 q{p.x, p.z};
    poly.corners.push_back(q);
    poly.box.min = glm::min(poly.box.min, q);
    poly.box.max = glm::max(poly.box.max, q);
  }
  for (size_t k = 0; k < poly.corners.size(); ++k) {
    Vector2 e = poly.corners[(k + 1) % poly.corners.size()] - poly.corners[k];
    float l = glm::length(e);
    // A repeated corner gets a zero normal, whose dot product is 0, so that edge rejects no point
    // in PolyContains.
    poly.inward.push_back(l > 0.0f ? Vector2{-e.y, e.x} / l : Vector2{0.0f});
  }
  return poly;
}

// The stretches (as fractions from s0 to s1) of the probe segment that lie inside polygon
// `other`: there the edge has a neighbour and is no wall.
void AddCovered(const NavMesh::Poly& other, Vector2 s0, Vector2 s1,
                std::vector<std::pair<float, float>>& covered) {
  const auto& qs = other.corners;
  float t0 = 0.0f, t1 = 1.0f;
  // Clips the probe against each edge's half-plane, which is right only for convex,
  // counter-clockwise corners. f0 and f1 are negative outside; with f0 = -1 and f1 = 3 the probe
  // enters at -1 / -4 = 0.25. Both negative empties the range and ends the loop.
  for (size_t m = 0; m < qs.size() && t0 < t1; ++m) {
    const Vector2 qa = qs[m];
    const Vector2 qe = qs[(m + 1) % qs.size()] - qa;
    const float f0 = NavGeometry::Cross(qe, s0 - qa);
    const float f1 = NavGeometry::Cross(qe, s1 - qa);
    if (f0 < 0.0f && f1 < 0.0f)
      t1 = t0;
    else if (f0 < 0.0f)
      t0 = std::max(t0, f0 / (f0 - f1));
    else if (f1 < 0.0f)
      t1 = std::min(t1, f0 / (f0 - f1));
  }
  if (t1 > t0) covered.emplace_back(t0, t1);
}

// The outer border: each edge of polygon `i` less the stretches that have another polygon
// just outside. `near` and `covered` are scratch space kept across edges.
void AddBorderWalls(NavMesh::Baked& b, uint32_t i, std::vector<uint32_t>& near,
                    std::vector<std::pair<float, float>>& covered) {
  const auto& cs = b.polys[i].corners;
  for (size_t k = 0; k < cs.size(); ++k) {
    const Vector2 a = cs[k];
    const Vector2 e = cs[(k + 1) % cs.size()];
    const Vector2 dir = e - a;
    const float len = glm::length(dir);
    if (len < kMinWall) continue;
    const Vector2 inward = Vector2{-dir.y, dir.x} / len;
    // The probe runs kJoin outside the edge, so a neighbour across a smaller gap still covers it.
    const Vector2 s0 = a - inward * kJoin;
    const Vector2 s1 = e - inward * kJoin;
    near.clear();
    NavBox2 box{glm::min(s0, s1) - Vector2(kJoin), glm::max(s0, s1) + Vector2(kJoin)};
    b.polyGrid.Collect(box, near);
    NavGeometry::SortUnique(near);
    covered.clear();
    for (uint32_t j : near)
      if (j != i) AddCovered(b.polys[j], s0, s1, covered);
    std::sort(covered.begin(), covered.end());
    float from = 0.0f;
    // Fractions are scaled by len so the cut-off is a real length. The wall keeps NavWall's
    // default infinite vertical span, and its normal faces the walkable side.
    auto emit = [&](float u0, float u1) {
      if ((u1 - u0) * len < kMinWall) return;
      b.walls.push_back({a + dir * u0, a + dir * u1, inward});
    };
    // Sweeps the stretches in order of their start, which is why they were sorted. With (0.2, 0.5)
    // and (0.4, 0.7), walls go to 0–0.2 and 0.7–1. The max keeps a stretch nested in an earlier
    // one from moving `from` back.
    for (const auto& [c0, c1] : covered) {
      if (c0 > from) emit(from, c0);
      from = std::max(from, c1);
    }
    if (from < 1.0f) emit(from, 1.0f);
  }
}

// The grids that queries look walls, posts and blocks up in.
void BuildObstacleGrids(NavMesh::Baked& b) {
  std::vector<std::pair<NavBox2, uint32_t>> items;
  for (uint32_t i = 0; i < b.walls.size(); ++i) {
    const auto& w = b.walls[i];
    items.push_back({{glm::min(w.a, w.b), glm::max(w.a, w.b)}, i});
  }
  b.wallGrid.Build(kCell, items);
  items.clear();
  for (uint32_t i = 0; i < b.posts.size(); ++i)
    items.push_back({NavBox2::Around(b.posts[i].center, b.posts[i].radius), i});
  b.postGrid.Build(kCell, items);
  items.clear();
  for (uint32_t i = 0; i < b.blocks.size(); ++i) items.push_back({b.blocks[i].bounds(), i});
  b.blockGrid.Build(kCell, items);
}
}  // namespace

void NavMesh::Bake() const {
  _dirty = false;
  _bakedPose = Pose::Of(transform());
  const Pose& pose = _bakedPose;
  Baked b;

  for (size_t i = 0; i < polygons.size(); ++i) {
    std::string problem = polygons[i].Problem();
    if (!problem.empty()) {
      Debug::LogError("nav mesh '" + gameObject().name() + "' polygon " + std::to_string(i) + ": " + problem);
      continue;
    }
    // Rejected polygons leave no gap, so indices in b.polys can differ from those in `polygons`.
    if (auto poly = WorldPoly(polygons[i], height, pose)) b.polys.push_back(std::move(*poly));
  }
  std::vector<std::pair<NavBox2, uint32_t>> items;
  for (uint32_t i = 0; i < b.polys.size(); ++i) items.push_back({b.polys[i].box, i});
  // Must come before AddBorderWalls, which finds neighbours through this grid.
  b.polyGrid.Build(kCell, items);

  std::vector<uint32_t> near;
  std::vector<std::pair<float, float>> covered;
  for (uint32_t i = 0; i < b.polys.size(); ++i) AddBorderWalls(b, i, near, covered);

  for (const auto& o : obstacles) {
    NavBlock block;
    NavPost post;
    NavFootprint::Make(o.shape, pose, o.center, o.rotation, o.size, o.radius, o.height, block, post);
    if (o.shape == NavMeshObstacleShape::Cylinder)
      b.posts.push_back(post);
    else
      b.blocks.push_back(block);
  }
  BuildObstacleGrids(b);
  _baked = std::move(b);
}

// Tests the signed distance to each edge line, so the polygon must be convex. A tolerance shifts
// every line outwards, which lets points beyond a sharp corner pass at more than that distance.
bool NavMesh::PolyContains(const Poly& poly, const Vector2& p, float tolerance) const {
  const auto& cs = poly.corners;
  for (size_t k = 0; k < cs.size(); ++k)
    if (glm::dot(p - cs[k], poly.inward[k]) < -tolerance) return false;
  return true;
}

// Solves the plane equation for y; p.y is world z. With normal (-0.707, 0.707, 0) through the
// origin, x = 2 gives height 2. WorldPoly drops polygons with n.y under 1e-3, which bounds the
// division.
float NavMesh::PolyHeight(const Poly& poly, const Vector2& p) const {
  const Vector3& n = poly.planeNormal;
  const Vector3& o = poly.planePoint;
  return o.y - (n.x * (p.x - o.x) + n.z * (p.y - o.z)) / n.y;
}

float NavMesh::HeightOn(int poly, const Vector2& p) const {
  const Baked& b = baked();
  if (poly < 0 || static_cast<size_t>(poly) >= b.polys.size()) return 0.0f;
  return PolyHeight(b.polys[static_cast<size_t>(poly)], p);
}

// The hint is checked for range and containment, so an outdated one costs a test but can't give a
// wrong polygon. Repeated ids from the grid do no harm, as the first match returns.
int NavMesh::Locate(const Vector2& q, float tolerance, int hint) const {
  const Baked& b = baked();
  if (hint >= 0 && static_cast<size_t>(hint) < b.polys.size() &&
      PolyContains(b.polys[static_cast<size_t>(hint)], q, tolerance))
    return hint;
  const NavBox2 around = NavBox2::Around(q, tolerance);
  _scratch.clear();
  b.polyGrid.Collect(around, _scratch);
  for (uint32_t i : _scratch)
    if (b.polys[i].box.Overlaps(around) && PolyContains(b.polys[i], q, tolerance)) return static_cast<int>(i);
  return -1;
}

// Nearness is measured in plan only, ignoring p.y. A polygon containing the point ends the search;
// otherwise every edge of every polygon is tried. Without baked polygons p comes back unchanged.
Vector3 NavMesh::ClosestPoint(const Vector3& p) const {
  const Baked& b = baked();
  const Vector2 q = NavGeometry::Plan(p);
  float bestD2 = 1e38f;
  Vector2 best = q;
  const Poly* bestPoly = nullptr;
  for (const auto& poly : b.polys) {
    if (PolyContains(poly, q, 0.0f)) {
      best = q;
      bestPoly = &poly;
      break;
    }
    const auto& cs = poly.corners;
    for (size_t k = 0; k < cs.size(); ++k) {
      Vector2 c = NavGeometry::ClosestOnSegment(q, cs[k], cs[(k + 1) % cs.size()]);
      float d2 = glm::dot(c - q, c - q);
      if (d2 < bestD2) {
        bestD2 = d2;
        best = c;
        bestPoly = &poly;
      }
    }
  }
  if (!bestPoly) return p;
  return {best.x, PolyHeight(*bestPoly, best), best.y};
}

}  // namespace engine
