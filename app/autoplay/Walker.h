#pragma once
#include <string>

#include "engine/math/Vector.h"

/// Steers the character towards a spot on the ground the way a thumb on the joystick would:
/// straight at it, slowing for the last stretch. It watches its own progress, and when the
/// character has stopped getting closer it sidesteps, first to one side then to the other;
/// after a few such tries it gives the spot up, so the bot can pick another goal.
class Walker {
 public:
  /// Seconds without getting closer that count as stuck.
  static constexpr double kStuckSeconds = 1.5;
  /// Sidesteps tried on one goal before it is given up.
  static constexpr int kMaxSidesteps = 3;

  enum class State { Walking, Arrived, GaveUp };

  /// Aims at a new goal (a no-op when it is the same goal as before).
  void SetGoal(const std::string& name, engine::Vector3 target, float arriveRadius);
  /// The joystick direction for this moment, from the character's position at simulated time
  /// `now`; also updates the state.
  engine::Vector2 Steer(engine::Vector3 position, double now);
  /// Forgets the goal.
  void Clear();

  State state() const { return _state; }
  const std::string& goal() const { return _goal; }
  bool hasGoal() const { return !_goal.empty(); }
  /// Why the goal was given up, for the log.
  const std::string& reason() const { return _reason; }

 private:
  std::string _goal;
  engine::Vector3 _target{0.0f};
  float _radius = 1.0f;
  State _state = State::Walking;
  float _bestDistance = 1e9f;
  double _bestAt = 0.0;
  double _sidestepUntil = -1.0;
  int _sidesteps = 0;
  engine::Vector2 _sidestep{0.0f};
  std::string _reason;
};
