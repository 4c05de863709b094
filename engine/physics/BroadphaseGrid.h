#pragma once
#include <cmath>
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
  Range RangeOf(const Aabb& b) const {
    return {CellIndex(b.min.x), CellIndex(b.min.z), CellIndex(b.max.x), CellIndex(b.max.z)};
  }
  /// Puts an id in every cell of the range.
  void Insert(uint32_t id, const Range& r);
  /// Takes an id out of every cell of the range it was inserted with.
  void Remove(uint32_t id, const Range& r);

  /// Calls f(id) for each entry of each cell of the range; an id in several cells comes once
  /// per shared cell, so callers dedupe.
  template <class F>
  void Visit(const Range& r, F&& f) const {
    for (int32_t z = r.z0; z <= r.z1; ++z)
      for (int32_t x = r.x0; x <= r.x1; ++x) {
        const Cell* c = Find(Key(x, z));
        if (!c) continue;
        const uint32_t inl = c->count < kInline ? c->count : kInline;
        for (uint32_t i = 0; i < inl; ++i) f(c->ids[i]);
        if (c->count > kInline)
          for (uint32_t id : _overflow[static_cast<size_t>(c->overflow)]) f(id);
      }
  }

 private:
  // Open addressing with linear probing over one-cache-line cells that hold their first ids
  // inline, so visiting a cell usually costs one memory access. Cells that empty keep their
  // place (a wandering collider re-enters the same cells) until empty ones outnumber the rest,
  // when the table is rebuilt without them.
  static constexpr uint32_t kInline = 12;
  struct alignas(64) Cell {
    uint64_t key = 0;
    uint32_t count = 0;
    int32_t overflow = -2;  // -2: free slot of the table; -1: no overflow list; else its index
    uint32_t ids[kInline];
  };
  static uint64_t Key(int32_t x, int32_t z) { return (uint64_t(uint32_t(x)) << 32) | uint64_t(uint32_t(z)); }
  static size_t Hash(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return static_cast<size_t>(k);
  }
  int32_t CellIndex(float v) const {
    // Far-away or broken coordinates must not overflow the cell index.
    const float c = v * _inv;
    if (!(c > -1e9f)) return -1000000000;
    if (c > 1e9f) return 1000000000;
    // floor, spelled out: without SSE 4.1 std::floor is a call, and every query makes four.
    const auto i = static_cast<int32_t>(c);
    return c < static_cast<float>(i) ? i - 1 : i;
  }
  const Cell* Find(uint64_t key) const {
    if (_cells.empty()) return nullptr;
    const size_t mask = _cells.size() - 1;
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
      const Cell& c = _cells[i];
      if (c.overflow == -2) return nullptr;
      if (c.key == key) return &c;
    }
  }
  Cell& Obtain(uint64_t key);
  void Rehash(size_t capacity, bool dropEmpty);

  float _cellSize;
  float _inv;
  std::vector<Cell> _cells;
  size_t _used = 0;   // table slots holding a cell
  size_t _empty = 0;  // cells holding no id
  std::vector<std::vector<uint32_t>> _overflow;
  std::vector<int32_t> _freeOverflow;
};

}  // namespace engine
