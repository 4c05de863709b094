#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace engine {

/// Uniform hash grid over the ground plane (X and Z) that finds the colliders near a box in
/// time proportional to the neighbourhood, not to the world. Heights are left to the exact
/// tests: the game's worlds are wide and flat. Entries are small integer ids; an entry sits in
/// every cell its bounds touch.
class BroadphaseGrid {
 public:
  /// Cells covered by a box, inclusive bounds.
  struct Range {
    int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool operator==(const Range& o) const { return x0 == o.x0 && z0 == o.z0 && x1 == o.x1 && z1 == o.z1; }
    bool operator!=(const Range& o) const { return !(*this == o); }
    /// Number of cells in the range.
    int64_t cells() const { return int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1); }
  };

  explicit BroadphaseGrid(float cellSize = 4.0f) : _cellSize(cellSize), _inv(1.0f / cellSize) {}

  float cellSize() const { return _cellSize; }
  /// The cells a box touches.
  Range RangeOf(const Aabb& b) const;
  /// Puts an id in every cell of the range.
  void Insert(uint32_t id, const Range& r);
  /// Takes an id out of every cell of the range it was inserted with.
  void Remove(uint32_t id, const Range& r);
  /// Drops every entry.
  void Clear() { _cells.clear(); }

  /// Calls f(id) for each entry of each cell of the range; an id in several cells comes once
  /// per shared cell, so callers dedupe.
  template <class F>
  void Visit(const Range& r, F&& f) const {
    for (int32_t z = r.z0; z <= r.z1; ++z)
      for (int32_t x = r.x0; x <= r.x1; ++x) {
        auto it = _cells.find(Key(x, z));
        if (it == _cells.end()) continue;
        for (uint32_t id : it->second) f(id);
      }
  }

 private:
  static uint64_t Key(int32_t x, int32_t z) { return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z)); }
  int32_t Cell(float v) const;

  float _cellSize;
  float _inv;
  std::unordered_map<uint64_t, std::vector<uint32_t>> _cells;
};

}  // namespace engine
