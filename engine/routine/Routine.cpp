#include "engine/routine/Routine.h"

#include "engine/core/Engine.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& w = *h.promise().wait;
  w.kind = RoutineWait::Kind::Seconds;
  w.resumeAt = Engine::Instance().preciseTime() + static_cast<double>(seconds);
  w.frame = Engine::Instance().frameCount();
  w.leaf = h;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& w = *h.promise().wait;
  w.kind = RoutineWait::Kind::NextFrame;
  w.frame = Engine::Instance().frameCount();
  w.leaf = h;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  auto& w = *h.promise().wait;
  w.kind = RoutineWait::Kind::Until;
  w.until = predicate;
  w.frame = Engine::Instance().frameCount();
  w.leaf = h;
}

}  // namespace engine
