#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// A dense record of every live transform's latest change, so that a system can tell which of
/// its objects moved without reading each transform every frame: one entry per transform with
/// its parent's entry and the clock value of its last change of local placement or parent.
/// Entries of freed transforms are reused. The clock only goes up.
///
/// The engine is single-threaded: transforms are made, changed and freed on one thread.
class TransformTable {
 public:
  /// Entry meaning "no parent".
  static constexpr uint32_t kNone = ~0u;

  /// A new entry without parent, changed now.
  static uint32_t Acquire();
  /// Gives an entry back (its transform is going away).
  static void Release(uint32_t entry);
  /// Records a change of the entry's local placement.
  static void Touch(uint32_t entry) { Data().version[entry] = ++Data().clock; }
  /// Records a new parent (kNone: none), which is a change of placement too.
  static void SetParent(uint32_t entry, uint32_t parent);

  /// The clock value of the latest change anywhere.
  static uint64_t clock() { return s_table ? s_table->clock : 0; }
  /// The clock value of the latest change of the entry or of any of its ancestors: a
  /// transform's world placement can only have changed since time t if this is above t.
  static uint64_t ChangedAt(uint32_t entry) {
    const Table& d = Data();
    uint64_t at = d.version[entry];
    for (uint32_t p = d.parent[entry]; p != kNone; p = d.parent[p])
      at = at > d.version[p] ? at : d.version[p];
    return at;
  }

 private:
  struct Table {
    std::vector<uint64_t> version;
    std::vector<uint32_t> parent;
    std::vector<uint32_t> free;
    uint64_t clock = 0;
  };
  // Made by the first Acquire (every entry comes from one) and never freed, so that
  // transforms made during static start-up or freed during program exit still find it.
  static Table& Data() { return *s_table; }
  static inline Table* s_table = nullptr;
};

}  // namespace engine
