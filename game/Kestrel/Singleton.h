#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/state/RunState.h"

namespace Kestrel {

/// Single-instance component base: the first live instance of T becomes `Instance()`.
/// With isDontDestroyOnLoad the instance survives scene loads and later duplicates are
/// destroyed; without it a duplicate is simply not the instance.
template <class T>
class Singleton : public engine::Component {
 public:
  /// The current instance, or nullptr when none is alive.
  static T* Instance() { return CurrentRef().get(); }

  bool isDontDestroyOnLoad = false;

 protected:
  /// The creation step; subclasses that override it must call it first.
  void Awake() override {
    engine::Ref<T>& current = CurrentRef();
    if (!current) {
      current.Reset(static_cast<T*>(this));
      if (isDontDestroyOnLoad) engine::Engine::Instance().DontDestroyOnLoad(gameObject());
    } else if (current.get() != this && isDontDestroyOnLoad) {
      engine::Destroy(gameObject());
    }
  }

 private:
  // The instance belongs to the run, so a fresh run has none.
  struct Slot {
    engine::Ref<T> instance;
  };
  static engine::Ref<T>& CurrentRef() { return engine::RunState::Get<Slot>().instance; }
};

}  // namespace Kestrel
