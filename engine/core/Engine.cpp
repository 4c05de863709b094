/*
 * Drives the game in fixed steps: Frame runs the phases in order, each doing the engine's own work
 * and then stepping the systems registered for it. A component enters through AwakeAndEnable,
 * which lists it for the per-frame walks and queues its Start; the Update and LateUpdate walks
 * skip it until that Start has run. Callbacks may create or destroy objects at any moment, so new
 * entries wait in side lists and batches are held as Refs that are tested again before use. Scene
 * loads asked for during a frame wait for its last phase.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

namespace engine {

namespace {
// Engines nest: the constructor saves the previous one in _prev and the destructor puts it back,
// so they must go in the reverse order of their making.
Engine* g_current = nullptr;

// Messages name the scene object as it is called now (objects may be renamed after creation).
std::string NameOf(const Object* o) {
  if (auto* c = dynamic_cast<const Component*>(o)) return c->gameObject().path();
  return o->name();
}

}  // namespace

// The live list stores this key when a component awakes, so an executionOrder() that changes later
// does not move it there; RunStarts computes the key afresh.
Engine::LiveKey Engine::KeyOf(const Component* c) {
  return {c->executionOrder(), c->instanceId()};
}

Engine::Engine(float deltaTime, uint64_t seed)
    : _dt(deltaTime),
      _random(seed),
      _active(std::make_unique<Scene>("")),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
  HK_ASSERT(deltaTime > 0.0f, "an engine steps by a positive time, not " + std::to_string(deltaTime));
  _prev = g_current;
  // Set after the members are built, so both scenes are constructed while the previous engine, if
  // there was one, is still current.
  g_current = this;
}

Engine::~Engine() {
  if (!_shutDown) {
    UnloadScene(*_active);
    UnloadScene(*_persistent);
  }
  // Routines and systems go while this engine is still current, so code run by their destruction
  // can still reach Instance().
  _scheduler.Clear();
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

void Engine::LogGuarded(const Object* who, const char* what, const std::exception_ptr& error) {
  try {
    // Rethrowing is the way to get at the type behind an exception_ptr, and with it the text of
    // what().
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::string where = who ? "'" + NameOf(who) + "'" : std::string("(engine)");
    Debug::LogError("exception in " + where + " " + what + ": " + e.what());
  } catch (...) {
    std::string where = who ? "'" + NameOf(who) + "'" : std::string("(engine)");
    Debug::LogError("unknown exception in " + where + " " + what);
  }
}

// ---------------------------------------------------------------- frame

const char* PhaseName(Phase phase) {
  // Indexed by Phase, so the names must follow the enum's order; a phase added without a name here
  // would leave a null pointer at the end.
  static const char* const kNames[static_cast<size_t>(Phase::Count)] = {
      "input",  "starts",    "physics",    "Update",      "routines",  "delayed calls",
      "tweens", "animation", "LateUpdate", "destruction", "scene load"};
  return phase < Phase::Count ? kNames[static_cast<size_t>(phase)] : "?";
}

const char* FrameProfile::Name(int phase) {
  return phase >= 0 && phase < Count ? PhaseName(static_cast<Phase>(phase)) : "?";
}

// Each phase sets the bit of its number: {Physics, LateUpdate} are 2 and 8, giving 4 + 256 = 260,
// which StepsIn shifts back down.
EngineSystem::EngineSystem(std::initializer_list<Phase> phases, int order) : _order(order) {
  for (Phase p : phases)
    if (HK_ASSERT(p < Phase::Count, "a system cannot step in Phase::Count"))
      _phases |= 1u << static_cast<unsigned>(p);
}

// Files a new system under its type, which owns it, and puts raw pointers into the ordered lists
// that EachSystem and StepSystems walk.
void Engine::Adopt(std::type_index type, std::unique_ptr<EngineSystem> system) {
  EngineSystem* s = system.get();
  auto byOrder = [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); };
  _systemOrder.insert(std::upper_bound(_systemOrder.begin(), _systemOrder.end(), s, byOrder), s);
  for (size_t p = 0; p < static_cast<size_t>(Phase::Count); ++p) {
    if (!s->StepsIn(static_cast<Phase>(p))) continue;
    auto& list = _phaseSystems[p];
    auto at = std::upper_bound(list.begin(), list.end(), s, byOrder);
    // The list is sorted and upper_bound lands after equal orders, so a clash can only sit just
    // before `at`. When asserts only log, the newcomer still goes in, behind the older one.
    HK_ASSERT(at == list.begin() || (*(at - 1))->order() != s->order(),
              std::string("two systems step in the ") + PhaseName(static_cast<Phase>(p)) +
                  " phase at order " + std::to_string(s->order()) + ": give one of them another order");
    list.insert(at, s);
  }
  _systems.emplace(type, std::move(system));
}

void Engine::StepSystems(Phase phase) {
  auto& list = _phaseSystems[static_cast<size_t>(phase)];
  // Walks by index because a step may insert into this list and move its storage. If A in {A, B}
  // makes Z with a smaller order, the list becomes {Z, A, B}; the inner loop moves i from 0 to 1,
  // so B is next and A does not step twice.
  for (size_t i = 0; i < list.size(); ++i) {
    EngineSystem* s = list[i];
    s->Step(phase, _dt);
    // Systems made by that step went in at their order, some maybe before this one.
    while (list[i] != s) ++i;
  }
}

template <class F>
void Engine::RunPhase(Phase phase, F&& own) {
  // Phases may be skipped but not run backwards or twice in a frame: a paused frame goes from
  // Input straight to Destruction.
  HK_ASSERT(_phase == Phase::Count || phase > _phase,
            std::string("the ") + PhaseName(phase) + " phase ran after the " + PhaseName(_phase) + " phase");
  _phase = phase;
  if (!_profiling) {
    own();
    StepSystems(phase);
    return;
  }
  const auto t0 = std::chrono::steady_clock::now();
  own();
  StepSystems(phase);
  _profile.seconds[static_cast<size_t>(phase)] +=
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void Engine::RunPhase(Phase phase) {
  RunPhase(phase, [] {});
}

void Engine::LoadRequestedScene() {
  if (!_hasPendingScene) return;
  // Cleared before loading, so a failed load is not retried each frame, and a request made while
  // the new scene activates stays pending for the next frame.
  _hasPendingScene = false;
  LoadSceneNow(_pendingScene);
}

void Engine::Frame() {
  if (!HK_ASSERT(!_inFrame, "Frame() called from inside a frame (a callback ran the engine)")) return;
  // Cleared however the frame ends: in the test programs a guarded exception leaves it early.
  struct InFrame {
    Engine& e;
    explicit InFrame(Engine& engine) : e(engine) {
      e._inFrame = true;
      // Phase::Count means "none yet" and lets RunPhase accept Input again after the last frame's
      // SceneLoad.
      e._phase = Phase::Count;
    }
    ~InFrame() { e._inFrame = false; }
  } inFrame(*this);
  // Input comes before the clock moves: a press that pauses or resumes (the pause panel,
  // Escape) decides this very frame, as a scripted tap between frames does, and a paused frame
  // still answers the panel's buttons. The clock, waits, delays and timed destruction then keep
  // the time they had left.
  RunPhase(Phase::Input);
  // Tested once a frame: a pause set later, say in Update, lets the rest of this frame run.
  if (paused()) {
    RunPhase(Phase::Destruction, [&] { DestructionPass(); });
    RunPhase(Phase::SceneLoad, [&] { LoadRequestedScene(); });
    return;
  }
  ++_frame;
  // Multiplied rather than summed, so rounding errors do not pile up: frame 90 at 1/60 gives 1.5
  // seconds.
  _time = static_cast<double>(_frame) * static_cast<double>(_dt);
  _scheduler.SetClock(_time, _frame);
  RunPhase(Phase::Starts, [&] { RunStarts(); });
  RunPhase(Phase::Physics);
  RunPhase(Phase::Update,
           [&] { ForEachLive(Component::kWalksUpdate, "Update", [](Component& c) { c.Update(); }); });
  RunPhase(Phase::Routines, [&] { _scheduler.RunRoutines(); });
  RunPhase(Phase::Calls, [&] { _scheduler.RunCalls(); });
  RunPhase(Phase::Tweens);
  RunPhase(Phase::Animation);
  RunPhase(Phase::LateUpdate, [&] {
    ForEachLive(Component::kWalksLateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  });
  RunPhase(Phase::Destruction, [&] { DestructionPass(); });
  RunPhase(Phase::SceneLoad, [&] { LoadRequestedScene(); });

  if (_profiling) ++_profile.frames;
}

// Each source owns one bit. With Platform (1) and Menu (2) both held the value is 3; releasing
// Menu leaves 1, still paused, so nobody is notified.
void Engine::SetPaused(PauseSource source, bool paused) {
  const bool was = this->paused();
  const auto bit = static_cast<uint8_t>(source);
  _pauseSources = static_cast<uint8_t>(paused ? (_pauseSources | bit) : (_pauseSources & ~bit));
  if (this->paused() != was) NotifyPause(this->paused());
}

void Engine::SetSimulationSpeed(int framesPerStep) {
  _speed = std::clamp(framesPerStep, 1, 4);
}

void Engine::RunFor(double seconds) {
  // Rounds to the nearest frame: at 1/60, 0.5 s is 30 frames and 0.005 s is none. Paused frames
  // count towards the number although the clock stands still.
  long frames = std::lround(seconds / static_cast<double>(_dt));
  for (long i = 0; i < frames; ++i) Frame();
}

// Brings _live up to date before a walk: sweeps the holes, drops newcomers already forgotten, then
// merges the rest in key order.
void Engine::MergeLive() {
  if (_liveHasHoles) {
    std::erase_if(_live, [](const LiveEntry& e) { return e.c == nullptr; });
    _liveHasHoles = false;
  }
  if (!_forgottenAdded.empty()) {
    // Matched by id alone, so the component pointer of a forgotten entry is never followed.
    std::erase_if(_liveAdded, [this](const LiveEntry& e) { return _forgottenAdded.count(e.key.id) > 0; });
    _forgottenAdded.clear();
  }
  if (_liveAdded.empty()) return;
  auto byKey = [](const LiveEntry& a, const LiveEntry& b) { return a.key < b.key; };
  std::sort(_liveAdded.begin(), _liveAdded.end(), byKey);
  size_t mid = _live.size();
  _live.insert(_live.end(), _liveAdded.begin(), _liveAdded.end());
  _liveAdded.clear();
  // Both halves are sorted, so one merge is enough: (0,1), (5,2) with newcomer (0,3) becomes
  // (0,1), (0,3), (5,2).
  std::inplace_merge(_live.begin(), _live.begin() + static_cast<long>(mid), _live.end(), byKey);
}

template <class F>
void Engine::ForEachLive(uint8_t callback, const char* what, F&& f) {
  MergeLive();
  // Components awoken by these callbacks go to _liveAdded, so _live does not grow under the loop.
  // They get their first Update next frame, after their Start.
  const size_t n = _live.size();
  for (size_t i = 0; i < n; ++i) {
    if (!(_live[i].walks & callback)) continue;
    Component* c = _live[i].c;
    // isActiveAndEnabled() spelled out: most entries are pooled or hidden and skipped here,
    // twice a frame, so the call itself would cost more than the test.
    if (!c || !c->_started || !c->_enabled || c->_destroyQueued || !c->_gameObject ||
        !c->_gameObject->activeInHierarchy())
      continue;
    Guard(c, what, [&f, c] { f(*c); });
  }
}

void Engine::RunStarts() {
  if (_startQueue.empty()) return;
  std::vector<Ref<Component>> batch;
  // Starts queued by these Start calls land in the emptied queue and wait for the next frame,
  // leaving the batch untouched.
  batch.swap(_startQueue);
  std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    Component* x = a.get();
    Component* y = b.get();
    // Dead refs sort last and count as equal to each other, which keeps the ordering valid for the
    // sort.
    if (!x || !y) return x != nullptr && y == nullptr;
    return KeyOf(x) < KeyOf(y);
  });
  for (auto& r : batch) {
    Component* c = r.get();
    if (!c) continue;
    // Cleared even if Start is skipped below; otherwise QueueStart would refuse the component when
    // it is enabled again.
    c->_startQueued = false;
    if (c->_started || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a Start that throws is not repeated and the component is walked from
    // then on.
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

// Each component gets Awake and OnEnable before the next one's Awake. Those already awoken, as on
// a reactivated object, get OnEnable alone.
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
      // Set before Awake runs because Component::StartRoutine refuses a component that is not
      // awoken; this lets Awake start routines.
      c->_awoken = true;
      RegisterAwake(*c);
      Guard(c, "Awake", [c] { c->Awake(); });
      // Awake may have destroyed the component or switched its object off, so everything is tested
      // again; _enabled is likewise read only afterwards.
      if (!r || c->_destroyQueued || !c->_gameObject->activeInHierarchy()) continue;
    }
    if (c->_enabled) {
      c->RunOnEnable();
      if (r && !c->_started) QueueStart(*c);
    }
  }
}

// ---------------------------------------------------------------- routines and delayed calls

void Engine::StartRoutine(Component& owner, const std::string& name, Routine routine) {
  _scheduler.Start(owner, name, std::move(routine));
}
void Engine::StopRoutines(Component& owner, const std::string* name) {
  _scheduler.Stop(owner, name);
}
bool Engine::IsRoutineRunning(const Component& owner, const std::string& name) const {
  return _scheduler.IsRunning(owner, name);
}
void Engine::CallLater(Component& owner, const std::string& name, float delay, std::function<void()> fn) {
  _scheduler.CallLater(owner, name, delay, std::move(fn));
}
void Engine::CancelCalls(Component& owner, const std::string& name) {
  _scheduler.Cancel(owner, name);
}
bool Engine::IsCallPending(const Component& owner, const std::string& name) const {
  return _scheduler.IsPending(owner, name);
}

// ---------------------------------------------------------------- scenes

void Engine::RequestSceneLoad(const std::string& name) {
  // A second request before the load takes effect replaces the first.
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
    // The new scene is built before the old one is touched, so an unknown name or a std::exception
    // from the loader leaves the active scene running.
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
  // The old scene is still the active one during its teardown callbacks, and the new one is
  // installed before it activates, so callbacks on both sides see their own scene. `scene` must
  // not be null.
  UnloadScene(*_active);
  _active = std::move(scene);
  _active->Activate();
}

void Engine::DontDestroyOnLoad(GameObject& go) {
  // Climbs to the root, since the whole tree moves together: keeping a child keeps its parents and
  // siblings too.
  Transform* t = &go.transform();
  while (t->parent()) t = t->parent();
  GameObject& root = t->gameObject();
  Scene* from = root._scene;
  if (!HK_ASSERT(from == _active.get() || from == _persistent.get(),
                 "DontDestroyOnLoad on '" + go.name() + "', which is in neither of the engine's scenes"))
    return;
  if (from == _persistent.get()) return;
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
  // Only the root is listed; its descendants stay reachable through the transforms.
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
  // The active scene goes first, so its OnDisable and OnDestroy can still find persistent objects.
  UnloadScene(*_active);
  UnloadScene(*_persistent);
  // Tells the destructor that the scenes are already unloaded.
  _shutDown = true;
}

void Destroy(Object& o, float delay) {
  // Throws std::logic_error when no engine is current, as Instance() does.
  Engine::Instance().Destroy(o, delay);
}
void DestroyImmediate(Object& o) {
  Engine::Instance().DestroyImmediate(o);
}

}  // namespace engine
