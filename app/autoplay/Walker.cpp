#include "Walker.h"

#include <cmath>
#include <cstdio>

namespace {
// Progress smaller than this does not reset the stuck clock (sliding along a wall jitters).
constexpr float kProgress = 0.25f;
constexpr double kSidestepSeconds = 0.8;
}  // namespace

void Walker::SetGoal(const std::string& name, engine::Vector3 target, float arriveRadius) {
  if (name == _goal && _state != State::GaveUp) {
    _target = target;
    _radius = arriveRadius;
    return;
  }
  _goal = name;
  _target = target;
  _radius = arriveRadius;
  _state = State::Walking;
  _bestDistance = 1e9f;
  _bestAt = -1.0;
  _sidestepUntil = -1.0;
  _sidesteps = 0;
  _reason.clear();
}

void Walker::Clear() {
  _goal.clear();
  _state = State::Walking;
}

engine::Vector2 Walker::Steer(engine::Vector3 position, double now) {
  if (_goal.empty() || _state == State::GaveUp) return engine::Vector2(0.0f);
  const engine::Vector2 to(_target.x - position.x, _target.z - position.z);
  const float distance = std::sqrt(to.x * to.x + to.y * to.y);
  if (distance <= _radius) {
    _state = State::Arrived;
    return engine::Vector2(0.0f);
  }
  _state = State::Walking;
  if (_bestAt < 0.0 || distance < _bestDistance - kProgress) {
    _bestDistance = distance;
    _bestAt = now;
  }
  if (now < _sidestepUntil) return _sidestep;
  if (now - _bestAt > kStuckSeconds) {
    if (_sidesteps >= kMaxSidesteps) {
      char why[160];
      std::snprintf(why, sizeof why, "no closer than %.1f m for %.0f s after %d sidesteps", _bestDistance,
                    now - _bestAt, _sidesteps);
      _reason = why;
      _state = State::GaveUp;
      return engine::Vector2(0.0f);
    }
    // Alternate sides, each sidestep a little back as well, to round the corner in the way.
    const engine::Vector2 dir = to / distance;
    const float side = (_sidesteps % 2 == 0) ? 1.0f : -1.0f;
    _sidestep = glm::normalize(engine::Vector2(-dir.y * side, dir.x * side) - 0.3f * dir);
    _sidestepUntil = now + kSidestepSeconds * (1 + 0.5 * _sidesteps);
    ++_sidesteps;
    _bestAt = _sidestepUntil;  // the sidestep itself is no progress
    return _sidestep;
  }
  // Full deflection until near, then ease off so the character stops inside a small zone.
  const float speed = distance > 1.5f ? 1.0f : std::max(0.35f, distance / 1.5f);
  return to / distance * speed;
}
