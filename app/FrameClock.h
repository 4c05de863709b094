#pragma once

/// Decides how many fixed simulation frames to run before each picture: as many as the real
/// time since the last picture holds, so that game time keeps pace with the wall clock
/// whatever the display rate, but never more than a cap, after which the lag is dropped (a
/// stalled machine slows the game down instead of freezing while it catches up).
class FrameClock {
 public:
  /// `step` is the simulation frame time; `maxSteps` the catch-up cap per picture.
  FrameClock(double step, int maxSteps) : _step(step), _maxSteps(maxSteps), _lag(step) {}
  /// Takes the wall-clock time now (seconds, any origin) and returns the frames to run.
  /// The first call returns one frame, so that the first picture shows a simulated frame.
  int Advance(double now);
  /// Seconds of real time not yet simulated (less than one step after a normal Advance).
  double lag() const { return _lag; }

 private:
  double _step;
  int _maxSteps;
  double _lag;
  double _last = 0.0;
  bool _started = false;
};
