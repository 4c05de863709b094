/*
 * Each awaitable, on suspending, writes its kind of wait and the suspended handle into the record
 * its promise points to, and resumes nothing itself.
 */
#include "engine/routine/Routine.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& w = *h.promise().wait;
  w.kind = RoutineWait::Kind::Seconds;
  w.delay = seconds;
  w.leaf = h;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& w = *h.promise().wait;
  w.kind = RoutineWait::Kind::NextFrame;
  w.leaf = h;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& w = *h.promise().wait;
  w.kind = RoutineWait::Kind::Until;
  w.until = predicate;
  w.leaf = h;
}

}  // namespace engine
