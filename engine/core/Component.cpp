/*
 * Forwards a component's requests to the current engine, with the component as owner, and turns
 * changes of its own switch into callbacks. The Run helpers wrap the system hook and the game's
 * callback in separate guards, so when the guard logs, a throw in one still lets the other run.
 * Routines are refused on dying, inactive or not yet awoken components before the engine hears of
 * them.
 */
#include "engine/core/Component.h"

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return _gameObject->transform();
}

bool Component::isActiveAndEnabled() const {
  return _enabled && _gameObject && _gameObject->activeInHierarchy() && !_destroyQueued;
}

bool Component::CompareTag(const std::string& tag) const {
  return _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool value) {
  if (value == _enabled) return;
  _enabled = value;
  GameObject::MarkActivityChanged();
  // Before Awake, or on an inactive object, only the flag is stored; Engine::AwakeAndEnable reads
  // it when the time comes.
  if (!_awoken || !_gameObject || !_gameObject->activeInHierarchy()) return;
  if (value) {
    RunOnEnable();
    // Start comes once in a component's life, so a later enabling queues nothing.
    if (!_started) Engine::Instance().QueueStart(*this);
  } else {
    RunOnDisable();
  }
}

void Component::RunOnEnable() {
  Engine::Guard(this, "joining its systems", [this] { JoinSystems(); });
  Engine::Guard(this, "OnEnable", [this] { OnEnable(); });
}

void Component::RunOnDisable() {
  Engine::Guard(this, "OnDisable", [this] { OnDisable(); });
  Engine::Guard(this, "leaving its systems", [this] { LeaveSystems(); });
}

void Component::RunOnDestroy() {
  Engine::Guard(this, "OnDestroy", [this] { OnDestroy(); });
  Engine::Guard(this, "leaving its systems", [this] { LeaveSystems(); });
}

void Component::StartRoutine(const std::string& name, Routine routine) {
  // Its own destruction or its object's: the routine would die before its first wait.
  const bool dying = _destroyQueued || (_gameObject && _gameObject->destroyQueued());
  if (!HK_ASSERT(!dying, "routine '" + name + "' started on a destroyed " + this->name())) return;
  if (!_gameObject || !_gameObject->activeInHierarchy() || !_awoken) {
    Debug::LogError("cannot start routine '" + name + "' on inactive object '" +
                    (_gameObject ? _gameObject->name() : std::string("?")) + "'");
    return;
  }
  Engine::Instance().StartRoutine(*this, name, std::move(routine));
}

void Component::StopRoutine(const std::string& name) {
  Engine::Instance().StopRoutines(*this, &name);
}
void Component::StopAllRoutines() {
  // The null name asks for all routines of this component, where StopRoutine passes the address of
  // one.
  Engine::Instance().StopRoutines(*this, nullptr);
}
bool Component::IsRoutineRunning(const std::string& name) const {
  return Engine::Instance().IsRoutineRunning(*this, name);
}

void Component::CallLater(const std::string& name, float delay, std::function<void()> fn) {
  if (!HK_ASSERT(fn, "CallLater('" + name + "') without a function")) return;
  // NaN fails this comparison too, so both -0.5 and NaN end up as a delay of 0.
  if (!HK_ASSERT(delay >= 0.0f, "CallLater('" + name + "') with a negative delay")) delay = 0.0f;
  Engine::Instance().CallLater(*this, name, delay, std::move(fn));
}
void Component::CancelCall(const std::string& name) {
  Engine::Instance().CancelCalls(*this, name);
}
bool Component::IsCallPending(const std::string& name) const {
  return Engine::Instance().IsCallPending(*this, name);
}

}  // namespace engine
