#pragma once
#include <functional>
#include <string>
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
  /// Refused (error logged) when the object is inactive.
  void StartRoutine(const std::string& name, Routine routine);
  /// Stops every routine started under `name` on this component, wherever it waits.
  void StopRoutine(const std::string& name);
  void StopAllRoutines();
  /// True while a routine started under `name` has not finished.
  bool IsRoutineRunning(const std::string& name) const;

  /// Calls fn once, `delay` seconds from now, unless cancelled; runs on inactive objects too.
  void CallLater(const std::string& name, float delay, std::function<void()> fn);
  /// Cancels every pending call under that name.
  void CancelCall(const std::string& name);
  bool IsCallPending(const std::string& name) const;

  /// Engine-internal state.
  bool awoken() const { return _awoken; }
  bool started() const { return _started; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroyQueued = false;
};

}  // namespace engine
