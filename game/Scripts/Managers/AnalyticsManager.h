#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "engine/services/Clock.h"

/// Reports "level_start" and "level_finish" for every played level, tutorial levels
/// included, to the event analytics service. Static only: it has no scene object; what it
/// keeps between a start and a finish lives in the run's state.
class AnalyticsManager {
 public:
  using Clock = std::chrono::system_clock;

  AnalyticsManager() = delete;

  /// The platform clock (local time in the window, simulated time headless); tests replace it
  /// to control the reported time. Each run starts with the platform clock again.
  static std::function<Clock::time_point()>& now();

  /// Sends "level_start" with the running level number and remembers the start time.
  static void SendStartEvent();
  /// Sends "level_finish" with the running level number, `result` as given ("win" or
  /// "lose") and the seconds component of the time since the last start.
  static void SendFinishEvent(const std::string& result);

 private:
  /// What the reports keep between calls. It belongs to the run, so a fresh run has the
  /// platform clock and no start yet.
  struct RunClock {
    std::function<Clock::time_point()> now = [] { return engine::Clock::Now(); };
    /// Time of the last "level_start"; the minimum until the first one.
    Clock::time_point levelStartTime = Clock::time_point::min();
  };
  static RunClock& run();

  /// Tutorial and regular levels counted together from 1, read from the current record.
  static int _levelNumber();
  /// The seconds component (not the total) of the time since the last start.
  static long long ElapsedSecondsComponent();
};
