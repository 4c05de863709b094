#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
template <class T>
class Binder;

/// Base of every behaviour attached to a scene object. The engine calls the lifecycle
/// callbacks at the moments the engine contract fixes; every one of them runs inside an
/// error guard, so an exception is logged with the object's name and the frame goes on.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  /// The component's own switch (objects have activeSelf instead).
  bool enabled() const { return _enabled; }
  void SetEnabled(bool value);
  /// Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// The tag of the object this component is on.
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  /// Callback order within a phase: smaller first; equal orders run by creation order.
  virtual int executionOrder() const { return 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  /// Checks the authored fields once a scene file has been read, before anything in it wakes;
  /// throws ContentError "<object path>: <field>: <problem>" when they break the class's rules.
  virtual void Validate() const {}

  /// Starts a routine under a name: it runs at once up to its first wait, then once a frame.
  /// Refused (error logged) when the object is inactive; asserted against and refused on a
  /// component being destroyed, or for a routine that has no coroutine.
  void StartRoutine(const std::string& name, Routine routine);
  /// Stops every routine started under `name` on this component, wherever it waits.
  void StopRoutine(const std::string& name);
  void StopAllRoutines();
  /// True while a routine started under `name` has not finished.
  bool IsRoutineRunning(const std::string& name) const;

  /// Calls fn once, `delay` seconds (not negative) from now, unless cancelled; runs on inactive
  /// objects too.
  void CallLater(const std::string& name, float delay, std::function<void()> fn);
  /// Cancels every pending call under that name.
  void CancelCall(const std::string& name);
  bool IsCallPending(const std::string& name) const;

  /// Engine-internal state.
  bool awoken() const { return _awoken; }
  bool started() const { return _started; }

  /// Which per-frame callbacks the component's class overrides; the engine walks only those.
  enum FrameCallbacks : uint8_t { kWalksUpdate = 1, kWalksLateUpdate = 2 };
  uint8_t frameCallbacks() const { return _frameCallbacks; }

 protected:
  /// Engine hooks, for engine components only (override them `final`): joining the system's
  /// lists runs right before OnEnable, leaving them right after OnDisable and after OnDestroy,
  /// so a game class may override any callback without dropping out of its system.
  virtual void JoinSystems() {}
  virtual void LeaveSystems() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  template <class T, class... A>
  friend std::unique_ptr<T> MakeComponent(A&&... args);
  // Engine side of the callbacks: the hooks around the game's callback, each in the guard.
  void RunOnEnable();
  void RunOnDisable();
  void RunOnDestroy();
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroyQueued = false;
  // Walk both until the creator says otherwise (components made without MakeComponent).
  uint8_t _frameCallbacks = kWalksUpdate | kWalksLateUpdate;
};

namespace detail {
// Re-exposes T's per-frame callbacks (they may be protected there) so their member pointer
// types can be compared: an inherited Component::Update keeps the base's type, an override
// anywhere below Component changes it.
template <class T>
struct FrameProbe : T {
  using T::LateUpdate;
  using T::Update;
};
template <class T>
constexpr uint8_t FrameCallbacksOf() {
  if constexpr (std::is_final_v<T>) {
    return Component::kWalksUpdate | Component::kWalksLateUpdate;
  } else {
    using P = FrameProbe<T>;
    uint8_t walks = 0;
    if constexpr (!std::is_same_v<decltype(&P::Update), void (Component::*)()>)
      walks |= Component::kWalksUpdate;
    if constexpr (!std::is_same_v<decltype(&P::LateUpdate), void (Component::*)()>)
      walks |= Component::kWalksLateUpdate;
    return walks;
  }
}
}  // namespace detail

/// Creates a component of class T, noting which per-frame callbacks its class overrides.
template <class T, class... A>
std::unique_ptr<T> MakeComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "not a component");
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  c->_frameCallbacks = detail::FrameCallbacksOf<T>();
  return c;
}

}  // namespace engine
