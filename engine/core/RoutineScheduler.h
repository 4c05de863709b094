#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

/// The routines and delayed calls of every component, indexed by owner: stopping, cancelling
/// and asking about one component's routines or calls looks at that component's only. Owned by
/// the Engine, which sets the clock each frame and runs the two phases.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// The game time and frame that waits started now are measured from.
  void SetClock(double time, uint64_t frame) {
    _time = time;
    _frame = frame;
  }

  /// Runs the routine at once up to its first wait, then keeps it under `name` on `owner`.
  void Start(Component& owner, const std::string& name, Routine routine);
  /// Stops the owner's routines under `name`, or all of them when `name` is null.
  void Stop(const Component& owner, const std::string* name);
  /// True while a routine started under `name` on `owner` has not finished.
  bool IsRunning(const Component& owner, const std::string& name) const;

  /// Calls fn once `delay` seconds from now, unless cancelled or the owner dies first.
  void CallLater(Component& owner, const std::string& name, float delay, std::function<void()> fn);
  /// Cancels the owner's pending calls under that name.
  void Cancel(const Component& owner, const std::string& name);
  /// True while a call under that name is pending on `owner`.
  bool IsPending(const Component& owner, const std::string& name) const;
  /// The owner is going away: its routines stop and its calls are cancelled.
  void Forget(const Component& owner);

  /// Routine phase: resumes every routine whose wait is over.
  void RunRoutines();
  /// Delayed-call phase: runs every call that is due.
  void RunCalls();
  /// Marks the routines and calls of owners that died without being forgotten, then sweeps.
  void PurgeDeadOwners();
  /// Frees finished and stopped routines (never while one is running).
  void Sweep();
  /// Stops and frees every routine and call (the engine is closing).
  void Clear();

 private:
  struct RoutineEntry {
    Component* owner;
    std::shared_ptr<ObjectHandle> ownerHandle;
    std::string name;
    RoutineWait wait;  // declared before the routine, so the coroutine frames die first
    Routine routine;
    bool dead = false;
  };
  struct CallEntry {
    Component* owner;
    std::shared_ptr<ObjectHandle> ownerHandle;
    std::string name;
    double due;
    std::function<void()> fn;
    bool dead = false;
  };
  struct Owned {
    std::vector<RoutineEntry*> routines;
    std::vector<CallEntry*> calls;
  };

  void Resume(RoutineEntry& e, coro::coroutine_handle<> h);
  void FinishStep(RoutineEntry& e);
  void MarkDead(RoutineEntry& e);
  bool Ready(RoutineEntry& e);
  void Unindex(const RoutineEntry& e);
  void Unindex(const CallEntry& c);
  void SweepCalls();

  double _time = 0.0;
  uint64_t _frame = 0;
  int _inRoutine = 0;
  size_t _deadRoutines = 0;
  std::vector<std::unique_ptr<RoutineEntry>> _routines;
  std::vector<std::unique_ptr<RoutineEntry>> _routinesAdded;
  std::vector<double> _routineDue;  // parallel to _routines
  std::vector<std::unique_ptr<CallEntry>> _calls;
  std::vector<std::unique_ptr<CallEntry>> _callsAdded;
  std::unordered_map<const Component*, Owned> _byOwner;
};

}  // namespace engine
