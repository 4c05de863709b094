#include "FrameClock.h"

#include <algorithm>

int FrameClock::Advance(double now) {
  if (_started) _lag += std::max(0.0, now - _last);
  _started = true;
  _last = now;
  // A hair of tolerance so that 1/60 s of wall time gives exactly one 1/60 s step.
  int steps = static_cast<int>((_lag + 1e-9) / _step);
  if (steps > _maxSteps) {
    steps = _maxSteps;
    _lag = 0.0;
  } else {
    _lag = std::max(0.0, _lag - steps * _step);
  }
  return steps;
}
