#pragma once
#include <chrono>
#include <string>

namespace engine {

/// The wall clock the game reads for dates (analytics times). In the window it is the local
/// time; a headless run uses a clock that starts at a fixed date and advances with simulated
/// time, so the same run writes the same lines.
struct Clock {
  using TimePoint = std::chrono::system_clock::time_point;

  /// The current time of the clock in use.
  static TimePoint Now();
  /// From now on the clock is `origin` plus the simulated time of the running engine.
  static void UseSimulated(TimePoint origin);
  /// From now on the clock is the machine's own (the default).
  static void UseLocal();
  /// True while the simulated clock is in use.
  static bool simulated();
  /// The fixed date a headless run starts from.
  static TimePoint DefaultOrigin();
  /// Now() as ISO 8601 text: UTC ("...Z") for the simulated clock, local time with its offset
  /// otherwise.
  static std::string NowIso();
};

}  // namespace engine
