#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

int32_t BroadphaseGrid::Cell(float v) const {
  // Far-away or broken coordinates must not overflow the cell index.
  float c = std::floor(v * _inv);
  if (!(c > -1e9f)) return -1000000000;
  if (c > 1e9f) return 1000000000;
  return static_cast<int32_t>(c);
}

BroadphaseGrid::Range BroadphaseGrid::RangeOf(const Aabb& b) const {
  return {Cell(b.min.x), Cell(b.min.z), Cell(b.max.x), Cell(b.max.z)};
}

void BroadphaseGrid::Insert(uint32_t id, const Range& r) {
  for (int32_t z = r.z0; z <= r.z1; ++z)
    for (int32_t x = r.x0; x <= r.x1; ++x) _cells[Key(x, z)].push_back(id);
}

void BroadphaseGrid::Remove(uint32_t id, const Range& r) {
  for (int32_t z = r.z0; z <= r.z1; ++z)
    for (int32_t x = r.x0; x <= r.x1; ++x) {
      auto it = _cells.find(Key(x, z));
      if (it == _cells.end()) continue;
      auto& v = it->second;
      auto at = std::find(v.begin(), v.end(), id);
      if (at == v.end()) continue;
      *at = v.back();
      v.pop_back();
      if (v.empty()) _cells.erase(it);
    }
}

}  // namespace engine
