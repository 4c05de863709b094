#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

namespace engine {

/// A piece of the engine that takes part in the frame (physics, tweens, input, ...). Systems
/// live as long as their Engine, so tests that make a fresh Engine get fresh systems.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Input poll phase, first in the frame.
  virtual void PollInput() {}
  /// Physics phase: integrate bodies, then dispatch trigger enter/exit.
  virtual void PhysicsStep(float /*dt*/) {}
  /// Tween phase, after delayed calls.
  virtual void TweenStep(float /*dt*/) {}
  /// Pose phase, after tweens and before LateUpdate: animated figures take this frame's pose.
  virtual void AnimationStep(float /*dt*/) {}
  /// Last in the frame, after a scene load took effect.
  virtual void EndFrame() {}
  /// An object is about to be freed (its Refs already dead).
  virtual void OnObjectDestroyed(Object& /*o*/) {}
};

/// Wall time spent in each phase of the frame, summed over the frames run while profiling.
struct FrameProfile {
  enum Phase {
    Input,
    Starts,
    Physics,
    Update,
    Routines,
    Calls,
    Tweens,
    Animation,
    LateUpdate,
    Destruction,
    Count
  };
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

  explicit Engine(float deltaTime = 1.0f / 60.0f, uint64_t seed = 0);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The current engine; throws std::logic_error when none exists.
  static Engine& Instance();
  static bool HasInstance();

  /// Waits and delays compare double times; a frame a hair before the due time still counts.
  static constexpr double kTimeEpsilon = 1e-7;

  /// Runs one frame in the fixed order of the engine contract.
  void Frame();
  /// Runs frames until `seconds` of game time have passed (rounded to whole frames).
  void RunFor(double seconds);

  float deltaTime() const { return _dt; }
  void SetDeltaTime(float dt) { _dt = dt; }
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
  /// Moves a root object into the persistent scene.
  void DontDestroyOnLoad(GameObject& go);

  /// Queues destruction at the end of the frame in which `delay` has passed.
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
  template <class F>
  static void Guard(const Object* who, const char* what, F&& fn) {
    try {
      fn();
    } catch (...) {
      LogGuarded(who, what, std::current_exception());
    }
  }
  /// Logs an exception caught by the guard, naming the object and what it was doing.
  static void LogGuarded(const Object* who, const char* what, const std::exception_ptr& error);

  template <class T>
  T& GetSystem() {
    auto it = _systems.find(std::type_index(typeid(T)));
    if (it != _systems.end()) return static_cast<T&>(*it->second);
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    _systemOrder.push_back(sys.get());
    _systems.emplace(std::type_index(typeid(T)), std::move(sys));
    return ref;
  }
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
  // A callback run from one system's phase may create another system (its first GetSystem),
  // which appends to the list being walked: walk by index so the walk survives that.
  template <class F>
  void EachSystem(F&& f) {
    for (size_t i = 0; i < _systemOrder.size(); ++i) f(*_systemOrder[i]);
  }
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

  template <class F>
  void Timed(FrameProfile::Phase phase, F&& f);

  void EndOfFrame();

  bool _profiling = false;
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
  std::vector<EngineSystem*> _systemOrder;
};

/// Schedules destruction of a scene object or component at the end of the frame.
void Destroy(Object& o, float delay = 0.0f);
inline void Destroy(Object* o, float delay = 0.0f) {
  if (o) Destroy(*o, delay);
}
/// Destroys now; for tools and tests.
void DestroyImmediate(Object& o);

}  // namespace engine
