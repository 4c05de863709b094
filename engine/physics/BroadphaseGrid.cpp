/*
 * Keeps ids in hashed ground-plane cells, with a spill list for crowded ones. Insert creates cells
 * through Obtain, Remove leaves emptied cells in place, and Rehash grows the table or sweeps those
 * cells out. Remove needs the same range that Insert was given, or ids stay behind.
 */
#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Capacity must be a power of two, since the mask replaces a modulo. Spill lists stay where they
// are; cells carry their indices along.
void BroadphaseGrid::Rehash(size_t capacity, bool dropEmpty) {
  std::vector<Cell> old;
  old.swap(_cells);
  _cells.assign(capacity, Cell{});
  _used = 0;
  _empty = 0;
  const size_t mask = capacity - 1;
  for (const Cell& c : old) {
    if (c.overflow == -2 || (dropEmpty && c.count == 0)) continue;
    size_t i = Hash(c.key) & mask;
    while (_cells[i].overflow != -2) i = (i + 1) & mask;
    _cells[i] = c;
    ++_used;
    if (c.count == 0) ++_empty;
  }
}

BroadphaseGrid::Cell& BroadphaseGrid::Obtain(uint64_t key) {
  if (const Cell* found = Find(key)) return const_cast<Cell&>(*found);
  // Keeping the table at most half full guarantees a free slot, which is what ends the probe loops
  // here and in Find. Growing moves cells, so earlier Cell references become invalid.
  if ((_used + 1) * 2 > _cells.size()) Rehash(std::max<size_t>(64, _cells.size() * 2), false);
  const size_t mask = _cells.size() - 1;
  size_t i = Hash(key) & mask;
  while (_cells[i].overflow != -2) i = (i + 1) & mask;
  Cell& c = _cells[i];
  c.key = key;
  c.count = 0;
  c.overflow = -1;
  ++_used;
  ++_empty;
  return c;
}

void BroadphaseGrid::Insert(uint32_t id, const Range& r) {
  for (int32_t z = r.z0; z <= r.z1; ++z)
    for (int32_t x = r.x0; x <= r.x1; ++x) {
      Cell& c = Obtain(Key(x, z));
      // Obtain counts a new cell as empty, so the first id takes it off that count.
      if (c.count == 0) --_empty;
      if (c.count < kInline) {
        c.ids[c.count++] = id;
        continue;
      }
      // The thirteenth id is the first to spill; emptied lists are reused before a new one is
      // added.
      if (c.overflow < 0) {
        if (!_freeOverflow.empty()) {
          c.overflow = _freeOverflow.back();
          _freeOverflow.pop_back();
        } else {
          c.overflow = static_cast<int32_t>(_overflow.size());
          _overflow.emplace_back();
        }
      }
      _overflow[static_cast<size_t>(c.overflow)].push_back(id);
      ++c.count;
    }
}

void BroadphaseGrid::Remove(uint32_t id, const Range& r) {
  for (int32_t z = r.z0; z <= r.z1; ++z)
    for (int32_t x = r.x0; x <= r.x1; ++x) {
      Cell* c = const_cast<Cell*>(Find(Key(x, z)));
      if (!c || c->count == 0) continue;
      // The last id comes from the spill list when there is one, so the inline slots stay full
      // while spilled ids exist.
      std::vector<uint32_t>* extra =
          c->count > kInline ? &_overflow[static_cast<size_t>(c->overflow)] : nullptr;
      // The last id of the cell fills the hole.
      uint32_t* last = extra ? &extra->back() : &c->ids[c->count - 1];
      uint32_t* hole = nullptr;
      const uint32_t inl = c->count < kInline ? c->count : kInline;
      for (uint32_t i = 0; i < inl && !hole; ++i)
        if (c->ids[i] == id) hole = &c->ids[i];
      if (!hole && extra)
        for (auto& v : *extra)
          if (v == id) {
            hole = &v;
            break;
          }
      if (!hole) continue;
      *hole = *last;
      if (extra) {
        extra->pop_back();
        if (extra->empty()) {
          _freeOverflow.push_back(c->overflow);
          c->overflow = -1;
        }
      }
      if (--c->count == 0) ++_empty;
    }
  // Runs after the loop because rebuilding moves the cells. The 1024 minimum spares small tables
  // repeated rebuilds.
  if (_empty > 1024 && _empty * 2 > _used) Rehash(_cells.size(), true);
}

}  // namespace engine
