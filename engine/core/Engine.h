#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

namespace engine {

/// The phases of a frame, in the order Engine::Frame runs them.
enum class Phase : uint8_t {
  Input,        // input poll
  Starts,       // pending Start calls
  Physics,      // integrate bodies, then dispatch trigger enter/exit
  Update,       // Update callbacks
  Routines,     // routines whose wait is over resume
  Calls,        // delayed calls that are due
  Tweens,       // tweens advance
  Animation,    // animated figures take this frame's pose
  LateUpdate,   // LateUpdate callbacks
  Destruction,  // the destruction pass
  SceneLoad,    // a requested scene load takes effect
  Count
};
/// A short name per phase, for reports and messages ("?" out of range).
const char* PhaseName(Phase phase);

/// A piece of the engine that takes part in the frame (physics, tweens, input, ...). Systems
/// live as long as their Engine, so tests that make a fresh Engine get fresh systems.
///
/// A system says when it runs once, when it is made: the phases it steps in, and its order
/// among the systems of those phases (smaller first). Two systems never step in one phase at
/// the same order, so the order within a phase is the declared one, never the order in which
/// the systems happened to be made. Systems are told of destroyed objects by order too.
class EngineSystem {
 public:
  /// A system that keeps per-engine state but never steps.
  EngineSystem() = default;
  /// A system that steps in `phases`, at `order` among the systems of each.
  EngineSystem(std::initializer_list<Phase> phases, int order);
  virtual ~EngineSystem() = default;
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;

  /// The system's work in one of its phases, after the engine's own work of that phase.
  virtual void Step(Phase /*phase*/, float /*dt*/) {}
  /// An object is about to be freed (its Refs already dead).
  virtual void OnObjectDestroyed(Object& /*o*/) {}

  /// True when the system steps in that phase.
  bool StepsIn(Phase phase) const { return (_phases >> static_cast<unsigned>(phase)) & 1u; }
  /// Place among the systems of a phase, smaller first.
  int order() const { return _order; }

 private:
  uint32_t _phases = 0;
  int _order = 0;
};

/// Wall time spent in each phase of the frame, summed over the frames run while profiling.
struct FrameProfile {
  static constexpr int Count = static_cast<int>(Phase::Count);
  /// A short name per phase, for reports.
  static const char* Name(int phase);
  double seconds[Count] = {};
  long frames = 0;
};

/// Who holds the game paused. Each source pauses on its own; the game runs when none does.
enum class PauseSource : uint8_t {
  Platform = 1,  // the window lost focus or was minimised, the page was hidden
  Menu = 2,      // the player's pause panel
};

/// The run-time: the frame loop, the active and persistent scenes, routines, delayed calls,
/// the destruction pass and scene loading. One instance is current at a time (a documented
/// singleton); Time, Random and SceneManager are facades over it.
class Engine {
 public:
  /// Loads a scene by name into a fresh Scene (installed by the content layer or by tests).
  using SceneLoader = std::function<std::unique_ptr<Scene>(const std::string& name)>;

  /// A new engine, current until it goes; `deltaTime` is the fixed frame time (positive).
  explicit Engine(float deltaTime = 1.0f / 60.0f, uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The current engine; throws std::logic_error when none exists.
  static Engine& Instance();
  static bool HasInstance();

  /// Waits and delays compare double times; a frame a hair before the due time still counts.
  static constexpr double kTimeEpsilon = 1e-7;

  /// Runs one frame: every Phase in order, each the engine's own work and then its systems.
  /// Not from inside a frame (a callback that runs the engine is refused, asserted).
  void Frame();
  /// Runs frames until `seconds` of game time have passed (rounded to whole frames).
  void RunFor(double seconds);

  float deltaTime() const { return _dt; }
  /// Changes the fixed frame time (positive; asserted).
  void SetDeltaTime(float dt) {
    if (HK_ASSERT(dt > 0.0f, "a frame time must be positive")) _dt = dt;
  }
  /// Game time at the current frame, in double precision (routine waits compare against it).
  double preciseTime() const { return _time; }
  uint64_t frameCount() const { return _frame; }
  /// Times every phase of the frames from now on (off by default: two clock reads a phase).
  void SetProfiling(bool on) { _profiling = on; }
  /// The phase times gathered while profiling.
  const FrameProfile& profile() const { return _profile; }
  Random& random() { return _random; }

  Scene& activeScene() { return *_active; }
  Scene& persistentScene() { return *_persistent; }
  /// Replaces the active scene at the end of the current frame; unknown names log an error.
  void RequestSceneLoad(const std::string& name);
  /// Replaces the active scene now (used at start-up and by tests).
  void LoadSceneNow(const std::string& name);
  void SetSceneLoader(SceneLoader loader) { _loader = std::move(loader); }
  /// Installs an already built scene as the active one, then activates it.
  void SetActiveScene(std::unique_ptr<Scene> scene);
  /// Moves the root of an object of the active scene into the persistent scene (an object of
  /// neither, such as a template's, is asserted against).
  void DontDestroyOnLoad(GameObject& go);

  /// Queues destruction at the end of the frame in which `delay` (not negative) has passed.
  void Destroy(Object& o, float delay = 0.0f);
  /// Destroys at once (tools and tests).
  void DestroyImmediate(Object& o);

  /// Sends OnApplicationPause to every component on an active object.
  void NotifyPause(bool paused);

  /// Pauses or resumes for one source. While any source holds, a frame polls input (so the
  /// pause panel's buttons still answer), destroys what was asked and loads a requested scene,
  /// and nothing else: the clock, starts, physics, Update, routines, delayed calls, tweens,
  /// animation and LateUpdate all stand still, so waits, delays and timed destruction keep the
  /// time they had left. OnApplicationPause is sent at once whenever the combined state flips.
  void SetPaused(PauseSource source, bool paused);
  /// True while any source holds the game paused.
  bool paused() const { return _pauseSources != 0; }
  /// True while this source holds the game paused.
  bool pausedBy(PauseSource source) const { return (_pauseSources & static_cast<uint8_t>(source)) != 0; }

  /// Simulation frames the runner runs for each frame of its own: 1, or 2 when sped up. The
  /// step itself never changes, so a sped-up run is the same run, only sooner. Clamped to 1..4.
  void SetSimulationSpeed(int framesPerStep);
  int simulationSpeed() const { return _speed; }
  /// Sends OnApplicationQuit, then unloads every scene (OnDisable/OnDestroy).
  void Shutdown();

  /// The one error guard of the engine: callbacks, routine steps, delayed calls, listeners.
  /// What it catches is logged and play goes on, unless Faults::guardRethrows() (the test
  /// programs), when it is thrown on so that it fails the test that caused it.
  template <class F>
  static void Guard(const Object* who, const char* what, F&& fn) {
    try {
      fn();
    } catch (...) {
      if (Faults::guardRethrows()) throw;
      LogGuarded(who, what, std::current_exception());
    }
  }
  /// Logs an exception caught by the guard, naming the object and what it was doing.
  static void LogGuarded(const Object* who, const char* what, const std::exception_ptr& error);

  /// The engine's system of type T, made on first use.
  template <class T>
  T& GetSystem() {
    if (T* known = FindSystem<T>()) return *known;
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    Adopt(std::type_index(typeid(T)), std::move(sys));
    return ref;
  }
  /// The engine's system of type T, or nullptr when none was made.
  template <class T>
  T* FindSystem() {
    auto it = _systems.find(std::type_index(typeid(T)));
    return it == _systems.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Component bookkeeping, used by GameObject/Component/Scene.
  void RegisterAwake(Component& c);
  void QueueStart(Component& c);
  void StartRoutine(Component& owner, const std::string& name, Routine routine);
  void StopRoutines(Component& owner, const std::string* name);
  bool IsRoutineRunning(const Component& owner, const std::string& name) const;
  void CallLater(Component& owner, const std::string& name, float delay, std::function<void()> fn);
  void CancelCalls(Component& owner, const std::string& name);
  bool IsCallPending(const Component& owner, const std::string& name) const;

  /// Calls Awake then OnEnable on each component in execution order (creation order on ties).
  void AwakeAndEnable(std::vector<Component*> comps);
  /// Callback order of a component: execution order, then creation.
  struct LiveKey {
    int order;
    uint64_t id;
    bool operator<(const LiveKey& o) const { return order != o.order ? order < o.order : id < o.id; }
  };
  /// Number of live components walked for Update or LateUpdate.
  size_t liveComponentCount() const { return _live.size(); }

 private:
  struct PendingDestroy {
    std::shared_ptr<ObjectHandle> handle;
    double due;
  };

  static LiveKey KeyOf(const Component* c);
  void Adopt(std::type_index type, std::unique_ptr<EngineSystem> system);
  template <class F>
  void EachSystem(F&& f) {
    for (size_t i = 0; i < _systemOrder.size(); ++i) f(*_systemOrder[i]);
  }
  // One phase of the frame: the engine's own work for it, then its systems' steps.
  template <class F>
  void RunPhase(Phase phase, F&& own);
  void RunPhase(Phase phase);
  void StepSystems(Phase phase);
  void LoadRequestedScene();
  void RunStarts();
  template <class F>
  void ForEachLive(uint8_t callback, const char* what, F&& f);
  void DestructionPass();
  void DestroyNow(Object& o);
  void DestroyGameObject(GameObject& go);
  void DestroyComponent(Component& c, bool unlink);
  void ForgetComponent(Component& c);
  void ForgetLive(Component& c);
  void UnloadScene(Scene& s);
  void MergeLive();
  std::vector<Ref<Component>> ApplicationListeners();

  bool _profiling = false;
  bool _inFrame = false;
  Phase _phase = Phase::Count;  // the phase running, or the last one run
  FrameProfile _profile;
  uint8_t _pauseSources = 0;
  int _speed = 1;
  float _dt;
  double _time = 0.0;
  uint64_t _frame = 0;
  Random _random;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
  SceneLoader _loader;
  std::string _pendingScene;
  bool _hasPendingScene = false;

  struct LiveEntry {
    LiveKey key;
    Component* c;   // nullptr once forgotten; swept at the next walk
    uint8_t walks;  // Component::FrameCallbacks of its class
  };
  std::vector<LiveEntry> _live;       // awoken components, sorted by (order, creation)
  std::vector<LiveEntry> _liveAdded;  // waiting to be merged into _live
  std::unordered_set<uint64_t> _forgottenAdded;
  Scene* _unloading = nullptr;
  bool _liveHasHoles = false;
  std::vector<Ref<Component>> _startQueue;
  bool _shutDown = false;
  Engine* _prev = nullptr;
  std::vector<PendingDestroy> _destroyQueue;
  RoutineScheduler _scheduler;

  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> _systems;
  std::vector<EngineSystem*> _systemOrder;  // every system, by order
  // The systems of each phase, by order. A system made while its phase is being walked (a
  // callback's first GetSystem) joins at its order: after the one stepping, it steps in this
  // very walk; before it, from the next frame on.
  std::vector<EngineSystem*> _phaseSystems[static_cast<size_t>(Phase::Count)];
};

/// Schedules destruction of a scene object or component at the end of the frame.
void Destroy(Object& o, float delay = 0.0f);
inline void Destroy(Object* o, float delay = 0.0f) {
  if (o) Destroy(*o, delay);
}
/// Destroys now; for tools and tests.
void DestroyImmediate(Object& o);

}  // namespace engine
