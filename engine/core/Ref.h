#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace engine {

/// Non-owning reference to an engine object. Converts to false once the object is destroyed;
/// dereferencing a dead or empty Ref throws MissingReferenceError.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  Ref(T& p) { Reset(&p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : _ptr(o.ptrUnchecked()), _handle(o.handleRaw()) {}

  /// Points at p (or nothing).
  void Reset(T* p = nullptr) {
    _ptr = p;
    _handle = p ? static_cast<const Object*>(p)->handle() : nullptr;
  }

  /// The object, or nullptr when empty or destroyed.
  T* get() const { return (_handle && _handle->object) ? _ptr : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

  /// True when the ref was set to an object that has since died (not merely empty).
  bool dead() const { return _handle && !_handle->object; }

  T* ptrUnchecked() const { return _ptr; }
  const std::shared_ptr<ObjectHandle>& handleRaw() const { return _handle; }

 private:
  T& Checked() const {
    T* p = get();
    if (!p)
      throw MissingReferenceError(_handle ? "the referenced object has been destroyed"
                                          : "the reference is not set");
    return *p;
  }
  T* _ptr = nullptr;
  std::shared_ptr<ObjectHandle> _handle;
};

/// Removes every empty or destroyed entry from a list of refs, keeping the order.
template <class T>
void RemoveDestroyed(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace engine
