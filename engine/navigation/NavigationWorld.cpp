/*
 * Moves agent discs over nav meshes and around obstacles, working in plan view and taking heights
 * from the mesh afterwards. MoveDisc refreshes the obstacle footprints if they are stale, gathers
 * nearby blockers into the scratch lists, pushes the disc out of overlaps and then sweeps it in
 * substeps. Depenetrate and SweepSlide read those lists, so Gather must run first. The scratch
 * lists belong to the world, so two moves on one world must not overlap.
 */
#include "engine/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace engine {

namespace {
// Gap kept between a stopped disc and what stopped it, so the next sweep starts clear of it.
constexpr float kSkin = 1e-4f;
constexpr float kObstacleCell = 4.0f;
// Contacts handled per substep; motion left over after the fourth is dropped.
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationPasses = 3;
// A substep must stay on the walkable area within this distance of its polygons.
constexpr float kOnMeshTolerance = 2e-3f;

// Ends are inclusive, so spans that merely touch, such as 0 to 2 and 2 to 3, count as meeting.
bool SpansMeet(float a0, float a1, float b0, float b1) {
  return a0 <= b1 && b0 <= a1;
}
// Zero counts as positive, so a point on a box's centre line still gets a side to be pushed
// towards.
float SignOf(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}
}  // namespace

void NavigationWorld::Register(NavMesh& m) {
  if (m._world == this) return;
  if (!HK_ASSERT(!m._world, "nav mesh '" + m.name() + "' joins a world while in another engine's")) return;
  m._world = this;
  _meshes.push_back(&m);
}

void NavigationWorld::Unregister(NavMesh& m) {
  if (m._world != this) return;
  _meshes.erase(std::remove(_meshes.begin(), _meshes.end(), &m), _meshes.end());
  m._world = nullptr;
}

void NavigationWorld::Register(NavMeshObstacle& o) {
  if (o._world == this) return;
  if (!HK_ASSERT(!o._world, "obstacle '" + o.name() + "' joins a world while in another engine's")) return;
  o._world = this;
  _obstacles.push_back(&o);
  // Entries of _dynamic pair with _obstacles by index, so a change to the list forces a refresh
  // before the next move, even within the same frame.
  _dynamicDirty = true;
}

void NavigationWorld::Unregister(NavMeshObstacle& o) {
  if (o._world != this) return;
  _obstacles.erase(std::remove(_obstacles.begin(), _obstacles.end(), &o), _obstacles.end());
  o._world = nullptr;
  _dynamicDirty = true;
}

NavMesh* NavigationWorld::FindMesh(const Vector3& p, NavMesh* hint) const {
  if (hint && hint->_world == this && hint->Contains(p)) return hint;
  for (NavMesh* m : _meshes)
    if (m != hint && m->Contains(p)) return m;
  // No mesh holds the point, so the nearest in plan view wins, heights ignored; on a tie the
  // earlier registered mesh is kept.
  NavMesh* best = nullptr;
  float bestD2 = 0.0f;
  for (NavMesh* m : _meshes) {
    Vector3 c = m->ClosestPoint(p);
    float d2 = glm::length2(NavGeometry::Plan(c) - NavGeometry::Plan(p));
    if (!best || d2 < bestD2) {
      best = m;
      bestD2 = d2;
    }
  }
  return best;
}

void NavigationWorld::RefreshObstacles() {
  _dynamicFrame = Engine::HasInstance() ? Engine::Instance().frameCount() : 0;
  // Once true this stays true for the rest of the loop, while each entry is still overwritten with
  // its new footprint.
  bool changed = _dynamicDirty || _dynamic.size() != _obstacles.size();
  _dynamic.resize(_obstacles.size());
  for (size_t i = 0; i < _obstacles.size(); ++i) {
    Dynamic d;
    d.box = _obstacles[i]->shape == NavMeshObstacleShape::Box;
    _obstacles[i]->Footprint(d.block, d.post);
    Dynamic& old = _dynamic[i];
    if (changed || old.box != d.box || old.block.center != d.block.center ||
        old.block.axisX != d.block.axisX || old.block.half != d.block.half || old.block.y0 != d.block.y0 ||
        old.block.y1 != d.block.y1 || old.post.center != d.post.center || old.post.radius != d.post.radius ||
        old.post.y0 != d.post.y0 || old.post.y1 != d.post.y1)
      changed = true;
    old = d;
  }
  _dynamicDirty = false;
  // The grid stores indices into _dynamic and was built from equal footprints, so it can be kept.
  if (!changed) return;
  std::vector<std::pair<NavBox2, uint32_t>> items;
  items.reserve(_dynamic.size());
  for (uint32_t i = 0; i < _dynamic.size(); ++i) {
    const Dynamic& d = _dynamic[i];
    items.push_back({d.box ? d.block.bounds() : NavBox2::Around(d.post.center, d.post.radius), i});
  }
  _dynamicGrid.Build(kObstacleCell, items);
}

void NavigationWorld::EnsureObstaclesFresh() {
  // Without an engine the frame stays 0, so after the first refresh just the dirty flag, or a
  // direct call to RefreshObstacles, picks up changes.
  uint64_t frame = Engine::HasInstance() ? Engine::Instance().frameCount() : 0;
  if (_dynamicDirty || frame != _dynamicFrame) RefreshObstacles();
}

void NavigationWorld::Gather(NavMesh* mesh, const NavBox2& box, float y0, float y1) {
  _walls.clear();
  _posts.clear();
  _blocks.clear();
  if (mesh) {
    const NavMesh::Baked& b = mesh->baked();
    _ids.clear();
    b.wallGrid.Collect(box, _ids);
    // A wall that crosses several cells can be collected more than once; duplicates are dropped
    // before copying.
    NavGeometry::SortUnique(_ids);
    for (uint32_t i : _ids) {
      const NavWall& w = b.walls[i];
      if (NavBox2{glm::min(w.a, w.b), glm::max(w.a, w.b)}.Overlaps(box)) _walls.push_back(w);
    }
    _ids.clear();
    b.blockGrid.Collect(box, _ids);
    NavGeometry::SortUnique(_ids);
    for (uint32_t i : _ids)
      if (SpansMeet(b.blocks[i].y0, b.blocks[i].y1, y0, y1) && b.blocks[i].bounds().Overlaps(box))
        _blocks.push_back(b.blocks[i]);
    _ids.clear();
    b.postGrid.Collect(box, _ids);
    NavGeometry::SortUnique(_ids);
    for (uint32_t i : _ids)
      if (SpansMeet(b.posts[i].y0, b.posts[i].y1, y0, y1)) _posts.push_back(b.posts[i]);
  }
  // Must be taken before block edges are appended below: Depenetrate treats the first _borderWalls
  // entries as border and handles blocks as solids instead.
  _borderWalls = _walls.size();
  _ids.clear();
  _dynamicGrid.Collect(box, _ids);
  NavGeometry::SortUnique(_ids);
  for (uint32_t i : _ids) {
    const Dynamic& d = _dynamic[i];
    if (d.box) {
      if (SpansMeet(d.block.y0, d.block.y1, y0, y1) && d.block.bounds().Overlaps(box))
        _blocks.push_back(d.block);
    } else if (SpansMeet(d.post.y0, d.post.y1, y0, y1)) {
      _posts.push_back(d.post);
    }
  }
  // Sweeps see a box as its edge walls, for fixed and moving boxes alike.
  for (const NavBlock& k : _blocks) k.AppendWalls(_walls);
}

// Pushes a disc out of whatever it overlaps, one blocker at a time. Leaving one may enter another,
// hence the repeated passes; the result can still overlap when the passes run out.
Vector2 NavigationWorld::Depenetrate(Vector2 p, float r) const {
  for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
    bool moved = false;
    for (const NavPost& post : _posts) {
      Vector2 m = p - post.center;
      float R = post.radius + r;
      float d2 = glm::dot(m, m);
      if (d2 >= R * R) continue;
      float d = std::sqrt(d2);
      p = post.center + (d > 1e-6f ? m / d : Vector2{1.0f, 0.0f}) * (R + kSkin);
      moved = true;
    }
    for (const NavBlock& k : _blocks) {
      Vector2 rel = p - k.center;
      float lx = glm::dot(rel, k.axisX), lz = glm::dot(rel, k.axisZ);
      // Signed distances beyond the box faces, negative inside. With half extents 1 and 1, r 0.5
      // and local position (1.2, 0), ox is 0.2 and oz is -1, so the disc is pushed along X to
      // 1.5001.
      float ox = std::fabs(lx) - k.half.x, oz = std::fabs(lz) - k.half.y;
      if (ox >= r || oz >= r) continue;
      if (ox > 0.0f && oz > 0.0f) {
        Vector2 corner = k.center + k.axisX * (SignOf(lx) * k.half.x) + k.axisZ * (SignOf(lz) * k.half.y);
        Vector2 m = p - corner;
        float d = glm::length(m);
        if (d >= r) continue;
        // Both offsets are above zero here, so d cannot be zero.
        p = corner + m / d * (r + kSkin);
      } else if (ox >= oz) {
        p = k.center + k.axisX * (SignOf(lx) * (k.half.x + r + kSkin)) + k.axisZ * lz;
      } else {
        p = k.center + k.axisX * lx + k.axisZ * (SignOf(lz) * (k.half.y + r + kSkin));
      }
      moved = true;
    }
    for (size_t i = 0; i < _borderWalls; ++i) {
      const NavWall& w = _walls[i];
      float s = glm::dot(p - w.a, w.normal);
      // Discs whose centre is behind the wall, or at least r in front of it, are left alone.
      if (s < 0.0f || s >= r) continue;
      Vector2 c = NavGeometry::ClosestOnSegment(p, w.a, w.b);
      Vector2 m = p - c;
      float d = glm::length(m);
      if (d >= r) continue;
      p = c + (d > 1e-6f ? m / d : w.normal) * (r + kSkin);
      moved = true;
    }
    if (!moved) break;
  }
  return p;
}

// Advances to the first contact, then spends what remains along the surface. For d (1, 1) hitting
// normal (-1, 0) at t 0.5, (0.5, 0.5) remains, and removing its normal part leaves (0, 0.5).
Vector2 NavigationWorld::SweepSlide(Vector2 p, Vector2 d, float r) const {
  for (int i = 0; i < kSlideIterations; ++i) {
    if (glm::dot(d, d) < 1e-14f) break;
    NavHit hit;
    for (const NavWall& w : _walls) NavGeometry::SweepWall(p, d, r, w, hit);
    for (const NavPost& post : _posts) NavGeometry::SweepCircle(p, d, post.center, post.radius + r, hit);
    if (!hit.hit()) {
      p += d;
      break;
    }
    p += d * hit.t + hit.normal * kSkin;
    d *= 1.0f - hit.t;
    d -= hit.normal * glm::dot(d, hit.normal);
  }
  return p;
}

Vector3 NavigationWorld::MoveDisc(NavMesh* mesh, const Vector3& foot, const Vector3& delta, float radius,
                                  float height, int* polyHint) {
  EnsureObstaclesFresh();
  const float r = std::max(radius, 0.0f);
  Vector3 start = foot;
  int poly = polyHint ? *polyHint : -1;
  if (mesh) {
    poly = mesh->Locate(NavGeometry::Plan(start), kOnMeshTolerance, poly);
    // The foot is off the mesh, so it is snapped to the closest point and located again without
    // the hint.
    if (poly < 0) {
      start = mesh->ClosestPoint(start);
      poly = mesh->Locate(NavGeometry::Plan(start), kOnMeshTolerance);
    }
  }
  Vector2 p = NavGeometry::Plan(start);
  const Vector2 d = NavGeometry::Plan(delta);
  const float len = glm::length(d);
  // The box covers the whole move plus the disc's reach, so one gathering serves all the substeps.
  Gather(mesh, NavBox2::Around(p, len + 2.0f * r + 4.0f * kSkin), start.y, start.y + height);

  Vector2 settled = Depenetrate(p, r);
  if (settled != p) {
    int at = mesh ? mesh->Locate(settled, kOnMeshTolerance, poly) : -1;
    // A push that would leave the mesh is discarded and the move starts from the overlapping
    // position.
    if (!mesh || at >= 0) {
      p = settled;
      poly = at;
    }
  }

  // The 0.05 floor limits the step count for tiny or zero radii. A move of 1 with radius 0.4 takes
  // ceil(2.5) = 3 substeps.
  const int steps = std::max(1, static_cast<int>(std::ceil(len / std::max(r, 0.05f))));
  const Vector2 step = d / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    Vector2 q = SweepSlide(p, step, r);
    if (mesh) {
      int at = mesh->Locate(q, kOnMeshTolerance, poly);
      // The last accepted position stands, and the remaining substeps are abandoned.
      if (at < 0) break;
      poly = at;
    }
    p = q;
  }
  if (polyHint) *polyHint = poly;
  float y = start.y + delta.y;
  if (mesh && poly >= 0) y = mesh->HeightOn(poly, p);
  return {p.x, y, p.y};
}

}  // namespace engine
