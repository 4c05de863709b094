/*
 * Finds a way over the ground for a round body by laying a grid over the scene's navigation
 * meshes. Build fills the lasting layer of walkable cells and must run first; obstacles and walls
 * go into a second layer that is redone whenever either changes. Next is asked at each step for a
 * point to head for: the goal itself when the straight line is clear, otherwise a cell on a
 * planned way that is kept between calls. Keep-outs are not part of the grid but are passed in
 * with each request.
 */
#include "GroundPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"

using namespace engine;

namespace {
// The limit is 160000 cells; a larger area leaves the grid empty, and Next then simply returns the
// goal.
constexpr int kMaxCells = 400 * 400;
// Crossing a keep-out cell costs as much as this many free ones.
constexpr float kKeepoutCost = 60.0f;

// Measures the point along the block's own axes, so a rotated block needs no special case. `grow`
// widens both half extents, and half.y belongs to axisZ.
bool InBlock(const NavBlock& b, Vector2 p, float grow) {
  const Vector2 d = p - b.center;
  return std::abs(glm::dot(d, b.axisX)) <= b.half.x + grow &&
         std::abs(glm::dot(d, b.axisZ)) <= b.half.y + grow;
}
bool InPost(const NavPost& post, Vector2 p, float grow) {
  return glm::length(p - post.center) <= post.radius + grow;
}
}  // namespace

void GroundPlanner::Build(Scene& scene) {
  _meshes.clear();
  _obstacles.clear();
  // Emptied along with the grid, so that SetWalls takes the next list as a change and marks it on
  // the new cells, even if the places are the same as before.
  _walls.clear();
  _width = _depth = 0;
  _path.clear();
  // A goal this far off matches no real one, which makes Next plan afresh.
  _pathGoal = Vector2(1e9f);
  // Starts inside out, so the first polygon sets both corners. If there is none, min stays above
  // max and the check below leaves the grid empty.
  NavBox2 box{Vector2(std::numeric_limits<float>::max()), Vector2(-std::numeric_limits<float>::max())};
  for (NavMesh* m : scene.FindAll<NavMesh>()) {
    if (!m->enabled()) continue;
    _meshes.emplace_back(m);
    for (const auto& poly : m->baked().polys) {
      box.min = glm::min(box.min, poly.box.min);
      box.max = glm::max(box.max, poly.box.max);
    }
  }
  if (_meshes.empty() || box.min.x > box.max.x) return;
  _origin = box.min;
  // Positions stand for cell centres, the first one on the edge itself, so a span of exactly 4
  // cells needs 5 columns, 0 to 4.
  _width = static_cast<int>(std::ceil((box.max.x - box.min.x) / kCell)) + 1;
  _depth = static_cast<int>(std::ceil((box.max.y - box.min.y) / kCell)) + 1;
  if (_width * _depth > kMaxCells) {
    _width = _depth = 0;
    return;
  }
  _walkable.assign(static_cast<size_t>(_width * _depth), 0);
  for (int z = 0; z < _depth; ++z)
    for (int x = 0; x < _width; ++x) {
      const Vector2 c = Center(x, z);
      bool ok = false;
      for (const auto& ref : _meshes) {
        const NavMesh* m = ref.get();
        if (!m) continue;
        // The disc must fit: its middle and four points of its rim on the mesh.
        auto on = [&](float dx, float dz) { return m->Contains(Vector3(c.x + dx, 0.0f, c.y + dz), 0.05f); };
        // The rim is tested at 80% of the radius, which lets a cell lie slightly nearer to the
        // mesh edge than the full body would allow. Posts and blocks below are kept off by the
        // full radius.
        const float r = kAgentRadius * 0.8f;
        if (!(on(0, 0) && on(r, 0) && on(-r, 0) && on(0, r) && on(0, -r))) continue;
        // One mesh has to carry all five points and have its own posts and blocks out of the way;
        // a disc lying across two meshes is not accepted by either.
        ok = true;
        for (const NavPost& p : m->baked().posts)
          if (InPost(p, c, kAgentRadius)) ok = false;
        for (const NavBlock& b : m->baked().blocks)
          if (InBlock(b, c, kAgentRadius)) ok = false;
        if (ok) break;
      }
      _walkable[static_cast<size_t>(Index(x, z))] = ok ? 1 : 0;
    }
  // Also gives the blocked layer its size, which has to match the walkable one before Free reads
  // it.
  UpdateObstacles(scene);
}

void GroundPlanner::UpdateObstacles(Scene& scene) {
  if (!ready()) return;
  std::vector<Ref<NavMeshObstacle>> found;
  for (NavMeshObstacle* o : scene.FindAll<NavMeshObstacle>(true)) found.emplace_back(o);
  UpdateObstacles(std::move(found));
}

void GroundPlanner::UpdateObstacles(std::vector<Ref<NavMeshObstacle>> obstacles) {
  if (!ready()) return;
  _obstacles = std::move(obstacles);
  RefreshObstacles();
}

void GroundPlanner::RefreshObstacles() {
  if (!ready()) return;
  // Rebuilt from nothing each time, so cells under an obstacle that has gone become free again.
  _blocked.assign(_walkable.size(), 0);
  for (const auto& ref : _obstacles) {
    const NavMeshObstacle* o = ref.get();
    // The list may be older than the scene's present state, so whether an obstacle still exists
    // and is active is asked at every refresh.
    if (!o || !o->enabled() || !o->gameObject().activeInHierarchy()) continue;
    NavBlock block;
    NavPost post;
    o->Footprint(block, post);
    // A radius above zero means a round footprint, otherwise the block counts. The block's reach
    // is its half diagonal, which covers it at any rotation: half extents of 3 and 4 reach 5.
    if (post.radius > 0.0f)
      Mark(post.center, post.radius, [&](Vector2 p) { return InPost(post, p, kAgentRadius); });
    else
      Mark(block.center, glm::length(block.half), [&](Vector2 p) { return InBlock(block, p, kAgentRadius); });
  }
  // Walls share the blocked layer that was just wiped, so they have to be marked again with each
  // refresh.
  for (const NavBlock& wall : _walls)
    Mark(wall.center, glm::length(wall.half), [&](Vector2 p) { return InBlock(wall, p, kAgentRadius); });
  // A way through what is now blocked is found again at the next step.
  for (size_t i = _pathAt; i < _path.size(); ++i)
    if (_blocked[static_cast<size_t>(_path[i])]) {
      _pathGoal = Vector2(1e9f);
      break;
    }
}

void GroundPlanner::Mark(Vector2 center, float reach, const std::function<bool(Vector2)>& covers) {
  // Only a square of cells around the shape is tested, and `covers` makes the decision for each.
  // The square grows by the body's radius because `covers` allows for it too.
  reach += kAgentRadius;
  const int x0 = std::clamp(static_cast<int>((center.x - reach - _origin.x) / kCell), 0, _width - 1);
  const int z0 = std::clamp(static_cast<int>((center.y - reach - _origin.y) / kCell), 0, _depth - 1);
  // The cast drops the fraction, so 7.3 cells would end at column 7; the added one takes in column
  // 8 as well.
  const int x1 = std::clamp(static_cast<int>((center.x + reach - _origin.x) / kCell) + 1, 0, _width - 1);
  const int z1 = std::clamp(static_cast<int>((center.y + reach - _origin.y) / kCell) + 1, 0, _depth - 1);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      if (covers(Center(x, z))) _blocked[static_cast<size_t>(Index(x, z))] = 1;
}

void GroundPlanner::SetWalls(std::vector<NavBlock> walls) {
  auto same = [](const NavBlock& a, const NavBlock& b) {
    return a.center == b.center && a.axisX == b.axisX && a.axisZ == b.axisZ && a.half == b.half;
  };
  // An unchanged list returns early and spares the rebuild, so this can be called often. The same
  // walls in another order count as a change.
  if (walls.size() == _walls.size() && std::equal(walls.begin(), walls.end(), _walls.begin(), same)) return;
  _walls = std::move(walls);
  RefreshObstacles();
}

bool GroundPlanner::CellOf(Vector2 p, int& x, int& z) const {
  // Rounds to the nearest centre: 2.4 cells gives 2 and 2.6 gives 3. floor matters left of the
  // grid, where -0.7 becomes -1 and is refused, while a plain cast would turn it into 0.
  x = static_cast<int>(std::floor((p.x - _origin.x) / kCell + 0.5f));
  z = static_cast<int>(std::floor((p.y - _origin.y) / kCell + 0.5f));
  return x >= 0 && z >= 0 && x < _width && z < _depth;
}

Vector2 GroundPlanner::Center(int x, int z) const {
  return _origin + Vector2(static_cast<float>(x) * kCell, static_cast<float>(z) * kCell);
}

bool GroundPlanner::Free(int x, int z) const {
  // Must come before Index, since a column beyond the edge would otherwise land in a neighbouring
  // row.
  if (x < 0 || z < 0 || x >= _width || z >= _depth) return false;
  const size_t i = static_cast<size_t>(Index(x, z));
  return _walkable[i] && !_blocked[i];
}

bool GroundPlanner::Clear(Vector2 a, Vector2 b, const std::vector<Keepout>& keepouts) const {
  const float length = glm::length(b - a);
  // Samples lie less than one cell apart, and there are always at least two, the start and the
  // end.
  const int steps = std::max(1, static_cast<int>(length / (kCell * 0.5f)));
  std::vector<float> last(keepouts.size(), std::numeric_limits<float>::max());
  for (size_t k = 0; k < keepouts.size(); ++k) last[k] = glm::length(a - keepouts[k].center);
  for (int i = 0; i <= steps; ++i) {
    const Vector2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
    int x, z;
    if (!CellOf(p, x, z) || !Free(x, z)) return false;
    // A straight stretch never enters a keep-out; from inside one (a screen just closed) it
    // only leads further out, never round its edge.
    for (size_t k = 0; k < keepouts.size(); ++k) {
      const float d = glm::length(p - keepouts[k].center);
      // With a radius of 2, distances of 1.0, 1.4, 1.8 pass as a way out, while 1.0 followed by
      // 0.8 fails. The small margin keeps rounding from counting as a step inwards.
      if (d < keepouts[k].radius && d < last[k] - 1e-3f) return false;
      last[k] = d;
    }
  }
  return true;
}

// A* over the free cells with eight neighbours. On success _path runs from the start cell to the
// goal cell, both included; on failure it stays empty. Keep-outs only cost more here, so a way
// through one is still found when there is no other.
bool GroundPlanner::Plan(Vector2 from, Vector2 to, const std::vector<Keepout>& keepouts) {
  _path.clear();
  _pathAt = 0;
  int sx, sz, gx, gz;
  if (!CellOf(from, sx, sz) || !CellOf(to, gx, gz)) return false;
  // Standing in a blocked cell (brushing an obstacle): start from the nearest free neighbour.
  auto nearestFree = [&](int& cx, int& cz) {
    // Searches square rings outwards, ring 0 being the cell itself, and gives up after ring 7. The
    // first free cell found in a ring is taken.
    for (int r = 0; r < 8; ++r)
      for (int dz = -r; dz <= r; ++dz)
        for (int dx = -r; dx <= r; ++dx)
          if ((std::abs(dx) == r || std::abs(dz) == r) && Free(cx + dx, cz + dz)) {
            cx += dx;
            cz += dz;
            return true;
          }
    return false;
  };
  if (!Free(sx, sz) && !nearestFree(sx, sz)) return false;
  // The goal may stand inside its own obstacle (a tree, the castle): any free cell next to it will do.
  if (!Free(gx, gz) && !nearestFree(gx, gz)) return false;
  const int n = _width * _depth;
  std::vector<float> cost(static_cast<size_t>(n), std::numeric_limits<float>::max());
  std::vector<int> from_(static_cast<size_t>(n), -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  const int start = Index(sx, sz), goal = Index(gx, gz);
  // The straight distance is counted in cells, the same unit as the step costs.
  auto h = [&](int x, int z) { return std::hypot(static_cast<float>(x - gx), static_cast<float>(z - gz)); };
  cost[static_cast<size_t>(start)] = 0.0f;
  open.push({h(sx, sz), start});
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1}, kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!open.empty()) {
    const auto [f, i] = open.top();
    open.pop();
    if (i == goal) break;
    const int x = i % _width, z = i / _width;
    const float here = cost[static_cast<size_t>(i)];
    // A cell is pushed again when a cheaper way to it turns up, and the old entry stays in the
    // queue. If it was queued at cost 5 and later reached at 4, the entry for 5 is skipped here.
    if (f - h(x, z) > here + 1e-3f) continue;  // a stale entry
    for (int k = 0; k < 8; ++k) {
      const int nx = x + kDx[k], nz = z + kDz[k];
      if (!Free(nx, nz)) continue;
      // No cutting a blocked corner diagonally.
      if (k >= 4 && (!Free(x + kDx[k], z) || !Free(x, z + kDz[k]))) continue;
      // Overlapping keep-outs multiply: a straight step into one costs 60, into two at once 3600.
      float step = k >= 4 ? 1.4142f : 1.0f;
      const Vector2 c = Center(nx, nz);
      for (const Keepout& ko : keepouts)
        if (glm::length(c - ko.center) < ko.radius) step *= kKeepoutCost;
      const int j = Index(nx, nz);
      if (here + step < cost[static_cast<size_t>(j)]) {
        cost[static_cast<size_t>(j)] = here + step;
        from_[static_cast<size_t>(j)] = i;
        open.push({here + step + h(nx, nz), j});
      }
    }
  }
  // No predecessor means the search never reached the goal, unless start and goal share a cell,
  // which makes a way of one cell.
  if (from_[static_cast<size_t>(goal)] < 0 && goal != start) return false;
  for (int i = goal; i >= 0; i = from_[static_cast<size_t>(i)]) {
    _path.push_back(i);
    if (i == start) break;
  }
  std::reverse(_path.begin(), _path.end());
  return true;
}

Vector3 GroundPlanner::Next(Vector3 from, Vector3 to, const std::vector<Keepout>& keepouts) {
  if (!ready()) return to;
  const Vector2 a(from.x, from.z), b(to.x, to.z);
  if (Clear(a, b, keepouts)) return to;
  // The kept way is used until the goal has moved by more than a cell or a refresh has blocked
  // part of what lies ahead. After a failed plan the path is empty, so the next call tries again.
  if (glm::length(b - _pathGoal) > kCell || _path.empty()) {
    _pathGoal = b;
    if (!Plan(a, b, keepouts)) {
      _path.clear();
      return to;
    }
  }
  // Drop the cells behind: the nearest cell of the way and everything before it.
  size_t nearest = _pathAt;
  // The search starts at the current place and looks at 12 cells at most, so progress never runs
  // backwards and does not jump to a far later stretch that happens to pass close by.
  float best = std::numeric_limits<float>::max();
  for (size_t i = _pathAt; i < _path.size() && i < _pathAt + 12; ++i) {
    const float d = glm::length(Center(_path[i] % _width, _path[i] / _width) - a);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  _pathAt = nearest;
  // The farthest cell ahead in plain sight.
  size_t target = _pathAt;
  for (size_t i = _pathAt + 1; i < _path.size() && i < _pathAt + 40; ++i) {
    // Stops at the first cell out of sight, even if a later one could be seen again. If not even
    // the next cell is clear, the aim stays on the nearest one.
    if (!Clear(a, Center(_path[i] % _width, _path[i] / _width), keepouts)) break;
    target = i;
  }
  // The last cell of the way stands next to the goal; from there the goal itself is the aim
  // (inside its obstacle, which the character slides along until it touches it).
  if (target + 1 >= _path.size()) return to;
  const Vector2 c = Center(_path[target] % _width, _path[target] / _width);
  // The grid is flat, so the height is simply taken from the goal.
  return Vector3(c.x, to.y, c.y);
}
