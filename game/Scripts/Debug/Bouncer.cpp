#include "Scripts/Debug/Bouncer.h"

#include <algorithm>

#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
// A zero duration would divide by zero; this bounces once a frame instead.
constexpr float kShortestLeg = 0.0001f;
}  // namespace

void Bouncer::Start() {
  if (_duration == 0.0f) _duration = kShortestLeg;
  _start = transform().localPosition();
  _started = true;
  StartRoutine("Move", Move());
}

void Bouncer::OnEnable() {
  // Before Start the first run is still to come; while the routine lives it carries on.
  if (!_started || IsRoutineRunning("Move")) return;
  transform().SetLocalPosition(_start);
  StartRoutine("Move", Move());
}

engine::Routine Bouncer::Move() {
  const engine::Vector3 start = _start;
  const engine::Vector3 end = start + _bounceLocalPosition;
  // Tested only before an outward leg, so a bounce once begun always lands back at the start.
  while (isActiveAndEnabled()) {
    co_await Leg(start, end);
    co_await Leg(end, start);
  }
}

engine::Routine Bouncer::Leg(engine::Vector3 from, engine::Vector3 to) {
  float t = 0.0f;
  while (t < 1.0f) {
    t = std::clamp(t + engine::Time::deltaTime() / _duration, 0.0f, 1.0f);
    transform().SetLocalPosition(from + (to - from) * t);
    co_await engine::NextFrame{};
  }
}

void Bouncer::Bind(engine::Binder<Bouncer>& b) {
  b.Field("_bounceLocalPosition", &Bouncer::_bounceLocalPosition);
  b.Field("_duration", &Bouncer::_duration);
}
