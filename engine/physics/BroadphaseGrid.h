#pragma once
#include <cstdint>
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

  /// An empty grid with square cells of the given edge.
  explicit BroadphaseGrid(float cellSize = 4.0f) : _cellSize(cellSize), _inv(1.0f / cellSize) {}

  /// Edge of a cell in world units.
  float cellSize() const { return _cellSize; }
  /// The cells a box touches.
  Range RangeOf(const Aabb& b) const;
  /// Puts an id in every cell of the range.
  void Insert(uint32_t id, const Range& r);
  /// Takes an id out of every cell of the range it was inserted with.
  void Remove(uint32_t id, const Range& r);
  /// Drops every entry.
  void Clear();

  /// Calls f(id) for each entry of each cell of the range; an id in several cells comes once
  /// per shared cell, so callers dedupe.
  template <class F>
  void Visit(const Range& r, F&& f) const {
    for (int32_t z = r.z0; z <= r.z1; ++z)
      for (int32_t x = r.x0; x <= r.x1; ++x) {
        int32_t list = Find(Key(x, z));
        if (list < 0) continue;
        for (uint32_t id : _lists[static_cast<size_t>(list)]) f(id);
      }
  }

 private:
  // Open addressing with linear probing: one probe usually lands on the cell's record. Cells
  // that empty keep their record (a wandering collider re-enters the same cells) until empty
  // ones outnumber the rest, when the table is rebuilt without them.
  struct Record {
    uint64_t key = 0;
    int32_t list = -1;  // -1: free record
  };
  static uint64_t Key(int32_t x, int32_t z) { return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z)); }
  static size_t Hash(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return static_cast<size_t>(k);
  }
  int32_t Cell(float v) const;
  int32_t Find(uint64_t key) const {
    if (_records.empty()) return -1;
    const size_t mask = _records.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
      const Record& r = _records[i];
      if (r.list < 0) return -1;
      if (r.key == key) return r.list;
    }
  }
  std::vector<uint32_t>& ListFor(uint64_t key);
  void Rehash(size_t capacity, bool dropEmpty);

  float _cellSize;
  float _inv;
  std::vector<Record> _records;
  std::vector<std::vector<uint32_t>> _lists;
  std::vector<uint64_t> _listKeys;
  size_t _emptyLists = 0;
};

}  // namespace engine
