#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// The one owner of what a run keeps outside the engine's world: input, the log's sinks and
/// counts, the application's folder and flags, the screen size, the clock, the current asset
/// database, the class registry, the analytics services, and on the game's side the progress
/// record and the singletons. Each keeps its state in a slot here, made with its defaults on
/// first use, so Reset() is the one call that gives a clean run: tests hold a Fresh before
/// their engine instead of resetting each piece by hand. A documented process-wide context.
class RunState {
 public:
  /// The slot of type T (default-constructed on first use, and again after a reset).
  template <class T>
  static T& Get() {
    const size_t i = IndexOf<T>();
    Table& t = table();
    if (i >= t.slots.size()) t.slots.resize(i + 1);
    if (!t.slots[i].object) {
      t.slots[i].Hold(new T(), [](void* p) { delete static_cast<T*>(p); });
      t.made.push_back(i);
    }
    return *static_cast<T*>(t.slots[i].object);
  }

  /// Drops every slot, newest first; the next use of each starts from its defaults. A slot
  /// used while others are being dropped (a destructor that logs) is made afresh.
  static void Reset();

  /// A clean run for its own lifetime: resets when made and again when gone. A test fixture
  /// declares one before its engine, so the engine and the scene die before the reset.
  class Fresh {
   public:
    Fresh() { Reset(); }
    ~Fresh() { Reset(); }
    Fresh(const Fresh&) = delete;
    Fresh& operator=(const Fresh&) = delete;
  };

 private:
  // One owned object of a type known only to its maker, which supplies the deleter.
  struct Slot {
    void* object = nullptr;
    void (*destroy)(void*) = nullptr;
    Slot() = default;
    Slot(Slot&& o) noexcept : object(std::exchange(o.object, nullptr)), destroy(o.destroy) {}
    Slot& operator=(Slot&& o) noexcept {
      if (this != &o) {
        Drop();
        object = std::exchange(o.object, nullptr);
        destroy = o.destroy;
      }
      return *this;
    }
    ~Slot() { Drop(); }
    void Hold(void* p, void (*d)(void*)) {
      object = p;
      destroy = d;
    }
    void Drop() {
      if (object) destroy(std::exchange(object, nullptr));
    }
  };
  struct Table {
    std::vector<Slot> slots;
    std::vector<size_t> made;  // slot indices in the order they were made
  };
  static Table& table();
  static size_t NextIndex();
  template <class T>
  static size_t IndexOf() {
    static const size_t index = NextIndex();
    return index;
  }
};

}  // namespace engine
