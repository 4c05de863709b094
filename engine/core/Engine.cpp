#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Waits compare double times; a frame that lands a hair before the due time still counts.
constexpr double kTimeEpsilon = 1e-7;

using OrderKey = Engine::LiveKey;
OrderKey KeyOf(const Component* c) {
  return {c->executionOrder(), c->instanceId()};
}

// Messages name the scene object as it is called now (objects may be renamed after creation).
std::string NameOf(const Object* o) {
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().path();
  return o->name();
}

// A callback run from one system's phase may create another system (its first GetSystem), which
// appends to the list being walked: walk by index so the walk survives the reallocation.
template <class F>
void EachSystem(const std::vector<EngineSystem*>& systems, F&& f) {
  for (size_t i = 0; i < systems.size(); ++i) f(*systems[i]);
}
}  // namespace

Engine::Engine(float deltaTime, uint64_t seed)
    : _dt(deltaTime),
      _random(seed),
      _active(std::make_unique<Scene>("")),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
  _prev = g_current;
  g_current = this;
}

Engine::~Engine() {
  if (!_shutDown) {
    UnloadScene(*_active);
    UnloadScene(*_persistent);
  }
  SweepRoutines(true);
  _systems.clear();
  g_current = _prev;
}

Engine& Engine::Instance() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}
bool Engine::HasInstance() {
  return g_current != nullptr;
}

void Engine::Guard(const Object* who, const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    std::string where = who ? "'" + NameOf(who) + "'" : std::string("(engine)");
    Debug::LogError("exception in " + where + " " + what + ": " + e.what());
  } catch (...) {
    std::string where = who ? "'" + NameOf(who) + "'" : std::string("(engine)");
    Debug::LogError("unknown exception in " + where + " " + what);
  }
}

// ---------------------------------------------------------------- frame

void Engine::Frame() {
  ++_frame;
  _time = static_cast<double>(_frame) * static_cast<double>(_dt);
  EachSystem(_systemOrder, [&](EngineSystem& s) { s.PollInput(); });
  RunStarts();
  EachSystem(_systemOrder, [&](EngineSystem& s) { s.PhysicsStep(_dt); });
  ForEachLive(Component::kWalksUpdate, [](Component& c) { c.Update(); });
  RunRoutines();
  RunCalls();
  EachSystem(_systemOrder, [&](EngineSystem& s) { s.TweenStep(_dt); });
  EachSystem(_systemOrder, [&](EngineSystem& s) { s.AnimationStep(_dt); });
  ForEachLive(Component::kWalksLateUpdate, [](Component& c) { c.LateUpdate(); });
  DestructionPass();
  if (_hasPendingScene) {
    _hasPendingScene = false;
    LoadSceneNow(_pendingScene);
  }
  EachSystem(_systemOrder, [&](EngineSystem& s) { s.EndFrame(); });
}

void Engine::RunFor(double seconds) {
  long frames = std::lround(seconds / static_cast<double>(_dt));
  for (long i = 0; i < frames; ++i) Frame();
}

void Engine::MergeLive() {
  if (_liveHasHoles) {
    std::erase_if(_live, [](const LiveEntry& e) { return e.c == nullptr; });
    _liveHasHoles = false;
  }
  if (!_forgottenAdded.empty()) {
    std::erase_if(_liveAdded, [this](const LiveEntry& e) { return _forgottenAdded.count(e.key.id) > 0; });
    _forgottenAdded.clear();
  }
  if (_liveAdded.empty()) return;
  auto byKey = [](const LiveEntry& a, const LiveEntry& b) { return a.key < b.key; };
  std::sort(_liveAdded.begin(), _liveAdded.end(), byKey);
  size_t mid = _live.size();
  _live.insert(_live.end(), _liveAdded.begin(), _liveAdded.end());
  _liveAdded.clear();
  std::inplace_merge(_live.begin(), _live.begin() + static_cast<long>(mid), _live.end(), byKey);
}

template <class F>
void Engine::ForEachLive(uint8_t callback, F&& f) {
  MergeLive();
  const size_t n = _live.size();
  for (size_t i = 0; i < n; ++i) {
    if (!(_live[i].walks & callback)) continue;
    Component* c = _live[i].c;
    if (!c || !c->_started || !c->isActiveAndEnabled()) continue;
    try {
      f(*c);
    } catch (const std::exception& e) {
      Debug::LogError("exception in '" + NameOf(c) + "': " + e.what());
    } catch (...) {
      Debug::LogError("unknown exception in '" + NameOf(c) + "'");
    }
  }
}

void Engine::RunStarts() {
  if (_startQueue.empty()) return;
  std::vector<Ref<Component>> batch;
  batch.swap(_startQueue);
  std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    Component* x = a.get();
    Component* y = b.get();
    if (!x || !y) return x != nullptr && y == nullptr;
    return KeyOf(x) < KeyOf(y);
  });
  for (auto& r : batch) {
    Component* c = r.get();
    if (!c) continue;
    c->_startQueued = false;
    if (c->_started || !c->isActiveAndEnabled()) continue;
    c->_started = true;
    Guard(c, "Start", [c] { c->Start(); });
  }
}

// ---------------------------------------------------------------- lifecycle

void Engine::RegisterAwake(Component& c) {
  // Classes without Update or LateUpdate of their own are never walked.
  if (c._frameCallbacks) _liveAdded.push_back({KeyOf(&c), &c, c._frameCallbacks});
}

void Engine::QueueStart(Component& c) {
  if (c._startQueued || c._started) return;
  c._startQueued = true;
  _startQueue.emplace_back(&c);
}

void Engine::AwakeAndEnable(std::vector<Component*> comps) {
  std::vector<Ref<Component>> refs;
  std::stable_sort(comps.begin(), comps.end(),
                   [](const Component* a, const Component* b) { return KeyOf(a) < KeyOf(b); });
  refs.reserve(comps.size());
  for (auto* c : comps) refs.emplace_back(c);
  for (auto& r : refs) {
    Component* c = r.get();
    if (!c || c->_destroyQueued || !c->_gameObject->activeInHierarchy()) continue;
    if (!c->_awoken) {
      c->_awoken = true;
      RegisterAwake(*c);
      Guard(c, "Awake", [c] { c->Awake(); });
      if (!r || c->_destroyQueued || !c->_gameObject->activeInHierarchy()) continue;
    }
    if (c->_enabled) {
      c->RunOnEnable();
      if (r && !c->_started) QueueStart(*c);
    }
  }
}

// ---------------------------------------------------------------- routines

void Engine::StartRoutine(Component& owner, const std::string& name, Routine routine) {
  if (!routine.valid()) return;
  auto e = std::make_unique<RoutineEntry>();
  e->owner = &owner;
  e->ownerHandle = owner.handle();
  e->name = name;
  routine.handle().promise().wait = &e->wait;
  e->routine = std::move(routine);
  RoutineEntry& ref = *e;
  _routinesAdded.push_back(std::move(e));
  Resume(ref, ref.routine.handle());
}

void Engine::Resume(RoutineEntry& e, coro::coroutine_handle<> h) {
  RoutineWait& w = e.wait;
  ++_inRoutine;
  // An awaited routine that ends hands its awaiting routine back here; keep going until the
  // chain waits again or the started routine ends.
  while (h) {
    h.resume();
    h = std::exchange(w.handBack, {});
  }
  --_inRoutine;
  w.frame = _frame;
  if (w.kind == RoutineWait::Kind::Seconds) w.resumeAt = _time + static_cast<double>(w.delay);
  FinishStep(e);
}

void Engine::FinishStep(RoutineEntry& e) {
  auto h = e.routine.handle();
  if (e.wait.finished || h.done()) {
    MarkDead(e);
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& ex) {
        Debug::LogError("exception in '" + NameOf(e.owner) + "' routine " + e.name + ": " + ex.what());
      } catch (...) {
        Debug::LogError("unknown exception in '" + NameOf(e.owner) + "' routine " + e.name);
      }
    }
  }
}

void Engine::StopRoutines(Component& owner, const std::string* name) {
  for (auto* list : {&_routines, &_routinesAdded})
    for (auto& e : *list)
      if (e->owner == &owner && (!name || e->name == *name)) MarkDead(*e);
}

bool Engine::IsRoutineRunning(const Component& owner, const std::string& name) const {
  for (auto* list : {&_routines, &_routinesAdded})
    for (auto& e : *list)
      if (!e->dead && e->owner == &owner && e->name == name) return true;
  return false;
}

namespace {
// Earliest game time at which a routine needs looking at; 0 means every frame.
double DueOf(const RoutineWait& w) {
  return w.kind == RoutineWait::Kind::Seconds ? w.resumeAt - kTimeEpsilon : 0.0;
}
}  // namespace

void Engine::RunRoutines() {
  for (auto& e : _routinesAdded) {
    _routineDue.push_back(DueOf(e->wait));
    _routines.push_back(std::move(e));
  }
  _routinesAdded.clear();
  const size_t n = _routines.size();
  // Most routines sleep on a timer: a scan over their due times is all they cost.
  const double* due = _routineDue.data();
  for (size_t i = 0; i < n; ++i) {
    if (due[i] > _time) continue;
    RoutineEntry& e = *_routines[i];
    if (e.dead) continue;
    if (!e.ownerHandle->object) {
      MarkDead(e);
      continue;
    }
    RoutineWait& w = e.wait;
    if (_frame <= w.frame) continue;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::Seconds:
        ready = _time + kTimeEpsilon >= w.resumeAt;
        break;
      case RoutineWait::Kind::NextFrame:
        ready = true;
        break;
      case RoutineWait::Kind::Until: {
        bool threw = true;
        Guard(e.owner, "WaitUntil", [&] {
          ready = w.until();
          threw = false;
        });
        if (threw) MarkDead(e);
        break;
      }
      case RoutineWait::Kind::None:
        ready = true;
        break;
    }
    if (!ready || e.dead) continue;
    w.kind = RoutineWait::Kind::None;
    w.until = nullptr;
    Resume(e, w.leaf);
    _routineDue[i] = DueOf(w);
    due = _routineDue.data();
  }
  SweepRoutines(false);
}

void Engine::MarkDead(RoutineEntry& e) {
  if (!e.dead) ++_deadRoutines;
  e.dead = true;
}

void Engine::SweepRoutines(bool all) {
  if (_inRoutine > 0 || (!all && _deadRoutines == 0)) return;
  _deadRoutines = 0;
  // Destroying a coroutine frame runs destructors of its locals; take the entries out first
  // so those destructors can't see a half-swept list.
  std::vector<std::unique_ptr<RoutineEntry>> doomed;
  size_t keep = 0;
  for (size_t i = 0; i < _routines.size(); ++i) {
    if (all || _routines[i]->dead) {
      doomed.push_back(std::move(_routines[i]));
      continue;
    }
    _routines[keep] = std::move(_routines[i]);
    _routineDue[keep] = _routineDue[i];
    ++keep;
  }
  _routines.resize(keep);
  _routineDue.resize(keep);
  auto it = std::stable_partition(_routinesAdded.begin(), _routinesAdded.end(),
                                  [&](const std::unique_ptr<RoutineEntry>& e) { return !(all || e->dead); });
  for (auto j = it; j != _routinesAdded.end(); ++j) doomed.push_back(std::move(*j));
  _routinesAdded.erase(it, _routinesAdded.end());
  doomed.clear();
}

// ---------------------------------------------------------------- delayed calls

void Engine::CallLater(Component& owner, const std::string& name, float delay, std::function<void()> fn) {
  _callsAdded.push_back({&owner, owner.handle(), name, _time + static_cast<double>(delay), std::move(fn)});
}

void Engine::CancelCalls(Component& owner, const std::string& name) {
  for (auto* list : {&_calls, &_callsAdded})
    for (auto& c : *list)
      if (c.owner == &owner && c.name == name) c.dead = true;
}

bool Engine::IsCallPending(const Component& owner, const std::string& name) const {
  for (auto* list : {&_calls, &_callsAdded})
    for (auto& c : *list)
      if (!c.dead && c.owner == &owner && c.name == name && c.ownerHandle->object) return true;
  return false;
}

void Engine::RunCalls() {
  for (auto& c : _callsAdded) _calls.push_back(std::move(c));
  _callsAdded.clear();
  const size_t n = _calls.size();
  for (size_t i = 0; i < n; ++i) {
    if (_calls[i].dead) continue;
    if (!_calls[i].ownerHandle->object) {
      _calls[i].dead = true;
      continue;
    }
    if (_time + kTimeEpsilon < _calls[i].due) continue;
    _calls[i].dead = true;
    auto fn = std::move(_calls[i].fn);
    Component* owner = _calls[i].owner;
    std::string what = "delayed call " + _calls[i].name;
    Guard(owner, what.c_str(), fn);
  }
  std::erase_if(_calls, [](const CallEntry& c) { return c.dead; });
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(Object& o, float delay) {
  if (auto* go = dynamic_cast<GameObject*>(&o); go && go->_destroyQueued) return;
  if (auto* c = dynamic_cast<Component*>(&o); c && c->_destroyQueued) return;
  _destroyQueue.push_back({o.handle(), _time + static_cast<double>(delay)});
}

void Engine::DestroyImmediate(Object& o) {
  DestroyNow(o);
}

void Engine::DestructionPass() {
  for (;;) {
    std::vector<std::shared_ptr<ObjectHandle>> due;
    for (auto& d : _destroyQueue)
      if (d.handle && _time + kTimeEpsilon >= d.due) {
        due.push_back(d.handle);
        d.handle.reset();
      }
    std::erase_if(_destroyQueue, [](const PendingDestroy& d) { return !d.handle || !d.handle->object; });
    if (due.empty()) break;
    for (auto& h : due)
      if (h->object) DestroyNow(*h->object);
  }
}

void Engine::DestroyNow(Object& o) {
  if (auto* go = dynamic_cast<GameObject*>(&o)) {
    DestroyGameObject(*go);
  } else if (auto* c = dynamic_cast<Component*>(&o)) {
    if (dynamic_cast<Transform*>(c)) {
      Debug::LogError("a Transform cannot be destroyed on its own ('" + c->gameObject().name() + "')");
      return;
    }
    DestroyComponent(*c, true);
  }
}

void Engine::ForgetComponent(Component& c) {
  if (c._awoken && c._frameCallbacks) ForgetLive(c);
  // While a scene is unloaded wholesale, routines and calls of dead owners are swept at once.
  if (_unloading) return;
  StopRoutines(c, nullptr);
  for (auto* list : {&_calls, &_callsAdded})
    for (auto& call : *list)
      if (call.owner == &c) call.dead = true;
}

void Engine::ForgetLive(Component& c) {
  // Keys stay in place when a slot is emptied, so the search stays valid with holes.
  const OrderKey key = KeyOf(&c);
  auto it = std::lower_bound(_live.begin(), _live.end(), key,
                             [](const LiveEntry& x, const OrderKey& k) { return x.key < k; });
  if (it != _live.end() && it->c == &c) {
    it->c = nullptr;
    _liveHasHoles = true;
  } else {
    _forgottenAdded.insert(key.id);
  }
}

void Engine::DestroyComponent(Component& c, bool unlink) {
  if (c._destroyQueued && unlink) return;
  c._destroyQueued = true;
  GameObject& go = c.gameObject();
  if (c._awoken) {
    if (c._enabled && go.activeInHierarchy()) c.RunOnDisable();
    c.RunOnDestroy();
  }
  ForgetComponent(c);
  EachSystem(_systemOrder, [&](EngineSystem& s) { s.OnObjectDestroyed(c); });
  c.KillHandle();
  if (unlink) {
    SweepRoutines(false);
    std::erase_if(go._components, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  }
}

void Engine::DestroyGameObject(GameObject& root) {
  if (root._destroyQueued) return;
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (auto* ch : t->children()) stack.push_back(ch);
  }
  for (auto* go : subtree) go->_destroyQueued = true;
  // OnDisable for everything still active, then OnDestroy, then the handles die.
  for (auto* go : subtree) {
    if (!go->activeInHierarchy()) continue;
    for (auto& c : go->_components)
      if (c->_awoken && c->_enabled && !c->_destroyQueued) c->RunOnDisable();
  }
  for (auto* go : subtree)
    for (auto& c : go->_components)
      if (c->_awoken && !c->_destroyQueued) c->RunOnDestroy();
  for (auto* go : subtree) {
    for (auto& c : go->_components) {
      c->_destroyQueued = true;
      ForgetComponent(*c);
      EachSystem(_systemOrder, [&](EngineSystem& s) { s.OnObjectDestroyed(*c); });
      c->KillHandle();
    }
    EachSystem(_systemOrder, [&](EngineSystem& s) { s.OnObjectDestroyed(*go); });
    go->KillHandle();
  }
  // Unlink the root from its parent or its scene's roots, then free the whole subtree.
  Transform& rt = root.transform();
  Scene* scene = root._scene;
  if (rt._parent) {
    std::erase(rt._parent->_children, &rt);
    rt._parent = nullptr;
  } else if (scene && scene != _unloading) {
    scene->RemoveRoot(&rt);
  }
  if (scene == _unloading) return;  // freed together at the end of the unload
  SweepRoutines(false);
  if (scene) {
    std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    // Take them out before freeing so destructors never see a half-erased list.
    std::vector<std::unique_ptr<GameObject>> freed;
    auto& objs = scene->_objects;
    auto it = std::stable_partition(objs.begin(), objs.end(), [&](const std::unique_ptr<GameObject>& o) {
      return !doomed.count(o.get());
    });
    for (auto j = it; j != objs.end(); ++j) freed.push_back(std::move(*j));
    objs.erase(it, objs.end());
    freed.clear();
  }
}

void Engine::UnloadScene(Scene& s) {
  Scene* outer = _unloading;
  _unloading = &s;
  // Callbacks may create objects in the dying scene; go round until it is empty.
  for (int round = 0; round < 16 && !s._objects.empty(); ++round) {
    std::vector<Ref<GameObject>> roots;
    for (auto* t : s._roots) roots.emplace_back(&t->gameObject());
    for (auto& r : roots)
      if (r) DestroyGameObject(*r);
    for (size_t i = 0; i < s._objects.size(); ++i)
      if (!s._objects[i]->_destroyQueued) DestroyGameObject(*s._objects[i]);
    s._roots.clear();
    std::vector<std::unique_ptr<GameObject>> freed;
    freed.swap(s._objects);
    for (auto& o : freed)
      if (!o->_destroyQueued) s._objects.push_back(std::move(o));
    std::erase(freed, nullptr);
    PurgeDeadOwners();
    freed.clear();
  }
  _unloading = outer;
}

void Engine::PurgeDeadOwners() {
  for (auto* list : {&_routines, &_routinesAdded})
    for (auto& e : *list)
      if (!e->ownerHandle->object) MarkDead(*e);
  for (auto* list : {&_calls, &_callsAdded})
    for (auto& c : *list)
      if (!c.ownerHandle->object) c.dead = true;
  SweepRoutines(false);
}

// ---------------------------------------------------------------- scenes

void Engine::RequestSceneLoad(const std::string& name) {
  _pendingScene = name;
  _hasPendingScene = true;
}

void Engine::LoadSceneNow(const std::string& name) {
  if (!_loader) {
    Debug::LogError("cannot load scene '" + name + "': no scene loader is installed");
    return;
  }
  std::unique_ptr<Scene> next;
  try {
    next = _loader(name);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("cannot load scene '") + name + "': " + e.what());
    return;
  }
  if (!next) {
    Debug::LogError("cannot load scene '" + name + "'");
    return;
  }
  SetActiveScene(std::move(next));
}

void Engine::SetActiveScene(std::unique_ptr<Scene> scene) {
  UnloadScene(*_active);
  _active = std::move(scene);
  _active->Activate();
}

void Engine::DontDestroyOnLoad(GameObject& go) {
  Transform* t = &go.transform();
  while (t->parent()) t = t->parent();
  GameObject& root = t->gameObject();
  Scene* from = root._scene;
  if (!from || from == _persistent.get()) return;
  std::unordered_set<GameObject*> members;
  std::vector<Transform*> stack{t};
  while (!stack.empty()) {
    Transform* x = stack.back();
    stack.pop_back();
    members.insert(&x->gameObject());
    for (auto* ch : x->children()) stack.push_back(ch);
  }
  from->RemoveRoot(t);
  auto& objs = from->_objects;
  for (auto it = objs.begin(); it != objs.end();) {
    if (members.count(it->get())) {
      (*it)->_scene = _persistent.get();
      _persistent->_objects.push_back(std::move(*it));
      it = objs.erase(it);
    } else {
      ++it;
    }
  }
  _persistent->_roots.push_back(t);
}

// ---------------------------------------------------------------- application

std::vector<Ref<Component>> Engine::ApplicationListeners() {
  // Taken up front: a listener may create or destroy objects while the others are told.
  std::vector<Ref<Component>> targets;
  for (Scene* s : {_persistent.get(), _active.get()})
    for (auto& o : s->_objects)
      if (o->activeInHierarchy())
        for (auto& c : o->_components)
          if (c->_awoken) targets.emplace_back(c.get());
  return targets;
}

void Engine::NotifyPause(bool paused) {
  for (auto& r : ApplicationListeners())
    if (Component* c = r.get())
      Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Engine::Shutdown() {
  if (_shutDown) return;
  for (auto& r : ApplicationListeners())
    if (Component* c = r.get()) Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  UnloadScene(*_active);
  UnloadScene(*_persistent);
  _shutDown = true;
}

void Destroy(Object& o, float delay) {
  Engine::Instance().Destroy(o, delay);
}
void DestroyImmediate(Object& o) {
  Engine::Instance().DestroyImmediate(o);
}

}  // namespace engine
