/*
 * Steps coroutines and one-shot timed calls in two separate phases, RunRoutines and RunCalls, both
 * measured against the clock last given to SetClock. New entries wait in the two "Added" lists
 * until the next run of their phase merges them, so a callback that starts another one doesn't
 * grow the list being walked. _byOwner holds raw pointers to those same heap entries. Stopping or
 * cancelling only flags an entry dead; the sweeps free it later and take it out of the index.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = Engine::kTimeEpsilon;

// Earliest game time at which a routine needs looking at; 0 means every frame.
double DueOf(const RoutineWait& w) {
  // The tolerance comes off here so that the quick scan in RunRoutines doesn't hold back a routine
  // that Ready would already accept.
  return w.kind == RoutineWait::Kind::Seconds ? w.resumeAt - kTimeEpsilon : 0.0;
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

void RoutineScheduler::Clear() {
  for (auto& e : _routines) MarkDead(*e);
  for (auto& e : _routinesAdded) MarkDead(*e);
  // Sweep does nothing while this count is above zero, so it is reset to make the frees below go
  // ahead.
  _inRoutine = 0;
  Sweep();
  _calls.clear();
  _callsAdded.clear();
  _byOwner.clear();
}

// ---------------------------------------------------------------- routines

void RoutineScheduler::Start(Component& owner, const std::string& name, Routine routine) {
  if (!HK_ASSERT(routine.valid(), "routine '" + name + "' has no coroutine (moved from, or already started)"))
    return;
  auto e = std::make_unique<RoutineEntry>();
  e->owner = &owner;
  e->ownerHandle = owner.handle();
  e->name = name;
  // The coroutine reports its waits through this pointer. The entry lives on the heap, so the
  // address holds while its unique_ptr moves from list to list.
  routine.handle().promise().wait = &e->wait;
  e->routine = std::move(routine);
  RoutineEntry& ref = *e;
  _byOwner[&owner].routines.push_back(&ref);
  _routinesAdded.push_back(std::move(e));
  // The first step comes last, once the entry is stored and indexed, so the routine's own body can
  // already find or stop itself by name.
  Resume(ref, ref.routine.handle());
}

void RoutineScheduler::Resume(RoutineEntry& e, coro::coroutine_handle<> h) {
  RoutineWait& w = e.wait;
  // Holds Sweep off, so a routine that stops itself doesn't lose its frame while it runs. It is a
  // count because one routine can start another from inside its step.
  ++_inRoutine;
  // An awaited routine that ends hands its awaiting routine back here; keep going until the
  // chain waits again or the started routine ends.
  while (h) {
    h.resume();
    h = std::exchange(w.handBack, {});
  }
  --_inRoutine;
  // Stamped after the step, so Ready refuses another step in the same frame. A timed wait runs
  // from this moment too: at time 10.0 a delay of 0.5 gives resumeAt 10.5.
  w.frame = _frame;
  if (w.kind == RoutineWait::Kind::Seconds) w.resumeAt = _time + static_cast<double>(w.delay);
  FinishStep(e);
}

void RoutineScheduler::FinishStep(RoutineEntry& e) {
  auto h = e.routine.handle();
  if (!e.wait.finished && !h.done()) return;
  // Marking only flags the entry, so the promise can still be read below for a stored exception,
  // which is rethrown inside the guard under the routine's name.
  MarkDead(e);
  if (auto error = h.promise().error)
    Engine::Guard(e.owner, ("routine " + e.name).c_str(), [error] { std::rethrow_exception(error); });
}

// Flags matching routines without touching the owner's list. One that stops itself runs on to its
// next wait and isn't resumed after that.
void RoutineScheduler::Stop(const Component& owner, const std::string* name) {
  auto it = _byOwner.find(&owner);
  if (it == _byOwner.end()) return;
  for (auto* e : it->second.routines)
    if (!name || e->name == *name) MarkDead(*e);
}

bool RoutineScheduler::IsRunning(const Component& owner, const std::string& name) const {
  auto it = _byOwner.find(&owner);
  if (it == _byOwner.end()) return false;
  for (auto* e : it->second.routines)
    if (!e->dead && e->ownerHandle->object && e->name == name) return true;
  return false;
}

bool RoutineScheduler::Ready(RoutineEntry& e) {
  RoutineWait& w = e.wait;
  if (_frame <= w.frame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Seconds:
      return _time + kTimeEpsilon >= w.resumeAt;
    case RoutineWait::Kind::Until: {
      bool ready = false;
      // Cleared only once until() has returned, so an exception caught by the guard leaves it set
      // and the routine is stopped instead of asking again every frame.
      bool threw = true;
      Engine::Guard(e.owner, "WaitUntil", [&] {
        ready = w.until();
        threw = false;
      });
      if (threw) MarkDead(e);
      return ready;
    }
    case RoutineWait::Kind::NextFrame:
    case RoutineWait::Kind::None:
      return true;
  }
  return true;
}

void RoutineScheduler::RunRoutines() {
  for (auto& e : _routinesAdded) {
    _routineDue.push_back(DueOf(e->wait));
    _routines.push_back(std::move(e));
  }
  _routinesAdded.clear();
  const size_t n = _routines.size();
  // Most routines sleep on a timer: a scan over their due times is all they cost.
  for (size_t i = 0; i < n; ++i) {
    // Timed waits are turned away here without touching the entry; other kinds have a due time of
    // 0 and go on to Ready.
    if (_routineDue[i] > _time) continue;
    RoutineEntry& e = *_routines[i];
    if (e.dead) continue;
    if (!e.ownerHandle->object) {
      MarkDead(e);
      continue;
    }
    // The dead flag is tested again because a WaitUntil condition is arbitrary code that may have
    // stopped this very routine.
    if (!Ready(e) || e.dead) continue;
    RoutineWait& w = e.wait;
    // The old wait is cleared before resuming, so a step that sets no new one isn't timed by the
    // previous delay.
    w.kind = RoutineWait::Kind::None;
    w.until = nullptr;
    Resume(e, w.leaf);
    // Sweep is held off during Resume, so slot i still belongs to this routine.
    _routineDue[i] = DueOf(w);
  }
  Sweep();
}

// Counts an entry once however often it is marked, so Sweep can return early when nothing has
// died.
void RoutineScheduler::MarkDead(RoutineEntry& e) {
  if (!e.dead) ++_deadRoutines;
  e.dead = true;
}

// The owner pointer serves only as a key and isn't dereferenced, so this works after the component
// has been destroyed.
void RoutineScheduler::Unindex(const RoutineEntry& e) {
  auto it = _byOwner.find(e.owner);
  if (it == _byOwner.end()) return;
  std::erase(it->second.routines, &e);
  if (it->second.routines.empty() && it->second.calls.empty()) _byOwner.erase(it);
}

void RoutineScheduler::Sweep() {
  if (_inRoutine > 0 || _deadRoutines == 0) return;
  // Zeroed before any frame is destroyed, so deaths caused by those destructors count towards the
  // next sweep.
  _deadRoutines = 0;
  // Destroying a coroutine frame runs destructors of its locals; take the entries out first
  // so those destructors can't see a half-swept list.
  std::vector<std::unique_ptr<RoutineEntry>> doomed;
  size_t keep = 0;
  for (size_t i = 0; i < _routines.size(); ++i) {
    if (_routines[i]->dead) {
      doomed.push_back(std::move(_routines[i]));
      continue;
    }
    // Survivors slide down together with their due times: if slot 1 of three is dead, slot 2 moves
    // to slot 1 in both vectors.
    _routines[keep] = std::move(_routines[i]);
    _routineDue[keep] = _routineDue[i];
    ++keep;
  }
  _routines.resize(keep);
  _routineDue.resize(keep);
  auto it = std::stable_partition(_routinesAdded.begin(), _routinesAdded.end(),
                                  [](const std::unique_ptr<RoutineEntry>& e) { return !e->dead; });
  for (auto j = it; j != _routinesAdded.end(); ++j) doomed.push_back(std::move(*j));
  _routinesAdded.erase(it, _routinesAdded.end());
  // The index must drop its raw pointers before the entries are freed.
  for (auto& e : doomed) Unindex(*e);
  doomed.clear();
}

// ---------------------------------------------------------------- delayed calls

void RoutineScheduler::CallLater(Component& owner, const std::string& name, float delay,
                                 std::function<void()> fn) {
  auto c = std::make_unique<CallEntry>(
      CallEntry{&owner, owner.handle(), name, _time + static_cast<double>(delay), std::move(fn)});
  _byOwner[&owner].calls.push_back(c.get());
  _callsAdded.push_back(std::move(c));
}

void RoutineScheduler::Cancel(const Component& owner, const std::string& name) {
  auto it = _byOwner.find(&owner);
  if (it == _byOwner.end()) return;
  for (auto* c : it->second.calls)
    if (c->name == name) c->dead = true;
}

bool RoutineScheduler::IsPending(const Component& owner, const std::string& name) const {
  auto it = _byOwner.find(&owner);
  if (it == _byOwner.end()) return false;
  for (auto* c : it->second.calls)
    if (!c->dead && c->name == name && c->ownerHandle->object) return true;
  return false;
}

void RoutineScheduler::Forget(const Component& owner) {
  auto it = _byOwner.find(&owner);
  if (it == _byOwner.end()) return;
  for (auto* e : it->second.routines) MarkDead(*e);
  for (auto* c : it->second.calls) c->dead = true;
}

void RoutineScheduler::RunCalls() {
  for (auto& c : _callsAdded) _calls.push_back(std::move(c));
  _callsAdded.clear();
  // A call scheduled by a running call goes to _callsAdded and waits for the next RunCalls, even
  // with a delay of zero.
  const size_t n = _calls.size();
  for (size_t i = 0; i < n; ++i) {
    CallEntry& c = *_calls[i];
    if (c.dead) continue;
    if (!c.ownerHandle->object) {
      c.dead = true;
      continue;
    }
    if (_time + kTimeEpsilon < c.due) continue;
    // Marked before it runs, so IsPending is already false inside the call and it can schedule
    // itself again under the same name.
    c.dead = true;
    auto fn = std::move(c.fn);
    std::string what = "delayed call " + c.name;
    Engine::Guard(c.owner, what.c_str(), fn);
  }
  SweepCalls();
}

void RoutineScheduler::Unindex(const CallEntry& c) {
  auto it = _byOwner.find(c.owner);
  if (it == _byOwner.end()) return;
  std::erase(it->second.calls, &c);
  if (it->second.routines.empty() && it->second.calls.empty()) _byOwner.erase(it);
}

void RoutineScheduler::SweepCalls() {
  // A partition keeps the dead entries intact at the tail, where Unindex still has to read them;
  // remove_if would not promise that.
  auto it = std::stable_partition(_calls.begin(), _calls.end(),
                                  [](const std::unique_ptr<CallEntry>& c) { return !c->dead; });
  for (auto j = it; j != _calls.end(); ++j) Unindex(**j);
  _calls.erase(it, _calls.end());
}

// Flagged routines are freed here unless one is running; flagged calls stay until the next
// RunCalls sweeps them.
void RoutineScheduler::PurgeDeadOwners() {
  for (auto* list : {&_routines, &_routinesAdded})
    for (auto& e : *list)
      if (!e->ownerHandle->object) MarkDead(*e);
  for (auto* list : {&_calls, &_callsAdded})
    for (auto& c : *list)
      if (!c->ownerHandle->object) c->dead = true;
  Sweep();
}

}  // namespace engine
