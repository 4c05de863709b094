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
  const Vector2 c[4] = {center - ex - ez, center + ex - ez, center + ex + ez, center - ex + ez};
  const Vector2 n[4] = {-axisZ, axisX, axisZ, -axisX};
  for (int i = 0; i < 4; ++i) out.push_back({c[i], c[(i + 1) % 4], n[i], y0, y1});
}

NavBox2 NavBlock::bounds() const {
  Vector2 e = glm::abs(axisX) * half.x + glm::abs(axisZ) * half.y;
  return {center - e, center + e};
}

namespace NavGeometry {

Vector2 ClosestOnSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
  Vector2 ab = b - a;
  float l2 = glm::dot(ab, ab);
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
  float t = (s0 - r) / -dn;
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

int32_t NavGrid::Cell(float v) const {
  float c = std::floor(v * _inv);
  if (!(c > -1e9f)) return -1000000000;
  if (c > 1e9f) return 1000000000;
  return static_cast<int32_t>(c);
}

void NavGrid::Build(float cellSize, const std::vector<std::pair<NavBox2, uint32_t>>& items) {
  _inv = 1.0f / cellSize;
  _cells.clear();
  _ids.clear();
  _always.clear();
  std::vector<std::pair<uint64_t, uint32_t>> keyed;
  for (const auto& [box, id] : items) {
    int32_t x0 = Cell(box.min.x), x1 = Cell(box.max.x), z0 = Cell(box.min.y), z1 = Cell(box.max.y);
    if (int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) > kMaxCellsPerItem) {
      _always.push_back(id);
      continue;
    }
    for (int32_t z = z0; z <= z1; ++z)
      for (int32_t x = x0; x <= x1; ++x) keyed.emplace_back(Key(x, z), id);
  }
  std::sort(keyed.begin(), keyed.end());
  _ids.reserve(keyed.size());
  for (size_t i = 0; i < keyed.size();) {
    size_t j = i;
    while (j < keyed.size() && keyed[j].first == keyed[i].first) _ids.push_back(keyed[j++].second);
    _cells[keyed[i].first] = {static_cast<uint32_t>(i), static_cast<uint32_t>(j - i)};
    i = j;
  }
}

void NavGrid::Collect(const NavBox2& box, std::vector<uint32_t>& out) const {
  out.insert(out.end(), _always.begin(), _always.end());
  if (_cells.empty()) return;
  int32_t x0 = Cell(box.min.x), x1 = Cell(box.max.x), z0 = Cell(box.min.y), z1 = Cell(box.max.y);
  if (int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) > kMaxCellsPerItem) {
    out.insert(out.end(), _ids.begin(), _ids.end());
    return;
  }
  for (int32_t z = z0; z <= z1; ++z)
    for (int32_t x = x0; x <= x1; ++x) {
      auto it = _cells.find(Key(x, z));
      if (it == _cells.end()) continue;
      out.insert(out.end(), _ids.begin() + it->second.first, _ids.begin() + it->second.first + it->second.second);
    }
}

}  // namespace engine
