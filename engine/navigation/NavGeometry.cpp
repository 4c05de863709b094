/*
 * Answers two plan-view questions: when a moving disc first touches a circle or wall, and which
 * items may lie near a box. The sweeps write to a NavHit only for an earlier touch, so one hit
 * passed through many calls ends up with the first contact. NavGrid::Build counts, sums and places
 * ids in one packed array, which Collect then reads row by row. Collect's answers are candidates
 * by cell, so exact tests are left to the caller.
 */
#include "engine/navigation/NavGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int64_t kMaxCellsPerItem = 256;
}

void NavBlock::AppendWalls(std::vector<NavWall>& out) const {
  const Vector2 ex = axisX * half.x;
  const Vector2 ez = axisZ * half.y;
  // Corners run counter-clockwise in (x, z), and n[i] must stay the outward normal of the side
  // from c[i] to c[i + 1], since walls block from that side only.
  const Vector2 c[4] = {center - ex - ez, center + ex - ez, center + ex + ez, center - ex + ez};
  const Vector2 n[4] = {-axisZ, axisX, axisZ, -axisX};
  for (int i = 0; i < 4; ++i) out.push_back({c[i], c[(i + 1) % 4], n[i], y0, y1});
}

NavBox2 NavBlock::bounds() const {
  // Adds the reach of both half extents on each world axis: half (2, 1) turned 45 degrees gives
  // 0.707 * 2 + 0.707 * 1, about 2.12, on x and z.
  Vector2 e = glm::abs(axisX) * half.x + glm::abs(axisZ) * half.y;
  return {center - e, center + e};
}

namespace NavGeometry {

Vector2 ClosestOnSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
  Vector2 ab = b - a;
  float l2 = glm::dot(ab, ab);
  // A segment of no length would divide by zero below.
  if (l2 <= 0.0f) return a;
  float u = std::clamp(glm::dot(p - a, ab) / l2, 0.0f, 1.0f);
  return a + ab * u;
}

void SweepCircle(const Vector2& p, const Vector2& d, const Vector2& c, float R, NavHit& hit) {
  const Vector2 m = p - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - R * R;
  if (cc <= 0.0f) {
    // Already touching: only a move that goes further in is stopped.
    if (b < 0.0f && hit.t > 0.0f) {
      float ml = glm::length(m);
      hit.t = 0.0f;
      hit.normal = ml > 1e-6f ? m / ml : -glm::normalize(d);
    }
    return;
  }
  // Solves |m + d * t| = R for the smaller root. With m = (-3, 0), d = (4, 0) and R = 1: a = 16, b
  // = -12, cc = 8, disc = 16, so t = (12 - 4) / 16 = 0.5.
  const float a = glm::dot(d, d);
  if (a <= 0.0f || b >= 0.0f) return;
  const float disc = b * b - a * cc;
  if (disc < 0.0f) return;
  const float t = (-b - std::sqrt(disc)) / a;
  if (t < 0.0f || t > 1.0f || t >= hit.t) return;
  hit.t = t;
  hit.normal = glm::normalize(m + d * t);
}

void SweepWall(const Vector2& p, const Vector2& d, float r, const NavWall& w, NavHit& hit) {
  const float s0 = glm::dot(p - w.a, w.normal);
  if (s0 < 0.0f) return;  // behind a one-sided wall
  const float dn = glm::dot(d, w.normal);
  if (dn >= 0.0f) return;  // moving along or away
  // Fraction of the move at which the centre is r from the wall's line: s0 = 2, r = 0.5, dn = -3
  // gives 0.5. It is negative when the disc already overlaps the line, hence the clamp to 0.
  float t = (s0 - r) / -dn;
  // The corners lie on this line, so a disc that does not reach it cannot touch them either.
  if (t > 1.0f) return;
  t = std::max(t, 0.0f);
  const Vector2 ab = w.b - w.a;
  const float l2 = glm::dot(ab, ab);
  const Vector2 q = p + d * t;
  const float u = l2 > 0.0f ? glm::dot(q - w.a, ab) / l2 : 0.0f;
  if (u >= 0.0f && u <= 1.0f) {
    if (t < hit.t) {
      hit.t = t;
      hit.normal = w.normal;
    }
    return;
  }
  // Past the wall's ends the disc can still catch a corner.
  SweepCircle(p, d, w.a, r, hit);
  SweepCircle(p, d, w.b, r, hit);
}

}  // namespace NavGeometry

namespace {
constexpr int64_t kMaxDenseCells = 1 << 20;

int32_t ClampCell(float c, int32_t n) {
  // Both range tests come before the cast, because converting an out-of-range float to an integer
  // is undefined.
  if (!(c >= 0.0f)) return 0;  // also NaN
  if (c >= static_cast<float>(n)) return n - 1;
  return static_cast<int32_t>(c);
}
}  // namespace

int32_t NavGrid::CellX(float v) const {
  return ClampCell(std::floor((v - _origin.x) * _inv), _nx);
}
int32_t NavGrid::CellZ(float v) const {
  return ClampCell(std::floor((v - _origin.y) * _inv), _nz);
}

void NavGrid::Build(float cellSize, const std::vector<std::pair<NavBox2, uint32_t>>& items) {
  _start.clear();
  _ids.clear();
  _always.clear();
  _nx = _nz = 0;
  if (items.empty()) return;
  NavBox2 all{Vector2(1e30f), Vector2(-1e30f)};
  for (const auto& it : items) {
    all.min = glm::min(all.min, it.first.min);
    all.max = glm::max(all.max, it.first.max);
  }
  const Vector2 ext = glm::max(all.max - all.min, Vector2(1e-3f));
  // Doubling keeps the dense array bounded: 8192 by 8192 at cell size 4 needs 2048 * 2048 cells,
  // so the size becomes 8 and 1024 * 1024 just fits.
  while (std::ceil(ext.x / cellSize) * std::ceil(ext.y / cellSize) > static_cast<float>(kMaxDenseCells))
    cellSize *= 2.0f;
  _inv = 1.0f / cellSize;
  _origin = all.min;
  _nx = std::max(1, static_cast<int32_t>(std::ceil(ext.x * _inv)));
  _nz = std::max(1, static_cast<int32_t>(std::ceil(ext.y * _inv)));
  std::vector<uint32_t> counts(static_cast<size_t>(_nx) * _nz + 1, 0);
  struct Span {
    int32_t x0, x1, z0, z1;
  };
  std::vector<Span> spans;
  spans.reserve(items.size());
  for (const auto& [box, id] : items) {
    Span s{CellX(box.min.x), CellX(box.max.x), CellZ(box.min.y), CellZ(box.max.y)};
    // A 16 by 16 span (256 cells) still goes in the grid; 17 by 16 does not. The reversed span
    // keeps spans parallel to items while both fill loops skip it.
    if (int64_t(s.x1 - s.x0 + 1) * int64_t(s.z1 - s.z0 + 1) > kMaxCellsPerItem) {
      _always.push_back(id);
      s.x0 = 1;
      s.x1 = 0;  // empty
    }
    spans.push_back(s);
    for (int32_t z = s.z0; z <= s.z1; ++z)
      for (int32_t x = s.x0; x <= s.x1; ++x) ++counts[static_cast<size_t>(z) * _nx + x];
  }
  // Running sums turn counts 2, 0, 3, 0 into starts 0, 2, 2, 5, so a cell's ids end where the next
  // cell's begin.
  _start.assign(counts.size(), 0);
  uint32_t sum = 0;
  for (size_t c = 0; c < counts.size(); ++c) {
    _start[c] = sum;
    sum += counts[c];
  }
  _ids.assign(sum, 0);
  // A separate write cursor per cell, so that _start keeps the beginnings Collect needs.
  std::vector<uint32_t> fill(_start.begin(), _start.end());
  for (size_t i = 0; i < items.size(); ++i) {
    const Span& s = spans[i];
    for (int32_t z = s.z0; z <= s.z1; ++z)
      for (int32_t x = s.x0; x <= s.x1; ++x) _ids[fill[static_cast<size_t>(z) * _nx + x]++] = items[i].second;
  }
}

void NavGrid::Collect(const NavBox2& box, std::vector<uint32_t>& out) const {
  out.insert(out.end(), _always.begin(), _always.end());
  if (_nx == 0) return;
  // Boxes wholly outside the grid's extent meet nothing in it.
  const Vector2 far = _origin + Vector2(static_cast<float>(_nx), static_cast<float>(_nz)) / _inv;
  // Without this test, clamping would pull an outside box onto the border cells and return their
  // items.
  if (box.max.x < _origin.x || box.max.y < _origin.y || box.min.x > far.x || box.min.y > far.y) return;
  const int32_t x0 = CellX(box.min.x), x1 = CellX(box.max.x), z0 = CellZ(box.min.y), z1 = CellZ(box.max.y);
  for (int32_t z = z0; z <= z1; ++z) {
    const size_t row = static_cast<size_t>(z) * _nx;
    // For the last cell of the grid, x1 + 1 lands on the extra entry of _start, which holds the
    // total.
    const uint32_t from = _start[row + x0], to = _start[row + x1 + 1];
    // Cells of one row are contiguous in _ids, so a row is one copy.
    out.insert(out.end(), _ids.begin() + from, _ids.begin() + to);
  }
}

}  // namespace engine
