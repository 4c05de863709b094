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

void BroadphaseGrid::Clear() {
  _records.clear();
  _lists.clear();
  _listKeys.clear();
  _emptyLists = 0;
}

void BroadphaseGrid::Rehash(size_t capacity, bool dropEmpty) {
  if (dropEmpty) {
    std::vector<std::vector<uint32_t>> lists;
    std::vector<uint64_t> keys;
    for (size_t i = 0; i < _lists.size(); ++i)
      if (!_lists[i].empty()) {
        lists.push_back(std::move(_lists[i]));
        keys.push_back(_listKeys[i]);
      }
    _lists = std::move(lists);
    _listKeys = std::move(keys);
    _emptyLists = 0;
  }
  _records.assign(capacity, Record{});
  const size_t mask = capacity - 1;
  for (size_t l = 0; l < _lists.size(); ++l) {
    size_t i = Hash(_listKeys[l]) & mask;
    while (_records[i].list >= 0) i = (i + 1) & mask;
    _records[i] = {_listKeys[l], static_cast<int32_t>(l)};
  }
}

std::vector<uint32_t>& BroadphaseGrid::ListFor(uint64_t key) {
  int32_t found = Find(key);
  if (found >= 0) return _lists[static_cast<size_t>(found)];
  if ((_lists.size() + 1) * 2 > _records.size()) Rehash(std::max<size_t>(64, _records.size() * 2), false);
  const size_t mask = _records.size() - 1;
  size_t i = Hash(key) & mask;
  while (_records[i].list >= 0) i = (i + 1) & mask;
  _records[i] = {key, static_cast<int32_t>(_lists.size())};
  _lists.emplace_back();
  _listKeys.push_back(key);
  ++_emptyLists;
  return _lists.back();
}

void BroadphaseGrid::Insert(uint32_t id, const Range& r) {
  for (int32_t z = r.z0; z <= r.z1; ++z)
    for (int32_t x = r.x0; x <= r.x1; ++x) {
      auto& v = ListFor(Key(x, z));
      if (v.empty()) --_emptyLists;
      v.push_back(id);
    }
}

void BroadphaseGrid::Remove(uint32_t id, const Range& r) {
  for (int32_t z = r.z0; z <= r.z1; ++z)
    for (int32_t x = r.x0; x <= r.x1; ++x) {
      int32_t list = Find(Key(x, z));
      if (list < 0) continue;
      auto& v = _lists[static_cast<size_t>(list)];
      auto at = std::find(v.begin(), v.end(), id);
      if (at == v.end()) continue;
      *at = v.back();
      v.pop_back();
      if (v.empty()) ++_emptyLists;
    }
  if (_emptyLists > 1024 && _emptyLists * 2 > _lists.size()) Rehash(_records.size(), true);
}

}  // namespace engine
