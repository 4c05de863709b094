#pragma once
#include <chrono>
#include <functional>
#include <string>

#include "engine/services/Clock.h"

/// Reports "level_start" and "level_finish" for every played level, tutorial levels
/// included, to the event analytics service. Static only: it has no scene object.
class AnalyticsManager {
 public:
  using Clock = std::chrono::system_clock;

  AnalyticsManager() = delete;

  /// The platform clock (local time in the window, simulated time headless); tests replace
  /// it to control the reported time.
  static inline std::function<Clock::time_point()> now = [] { return engine::Clock::Now(); };

  /// Sends "level_start" with the running level number and remembers the start time.
  static void SendStartEvent();
  /// Sends "level_finish" with the running level number, `result` as given ("win" or
  /// "lose") and the seconds component of the time since the last start.
  static void SendFinishEvent(const std::string& result);

 private:
  /// Time of the last "level_start"; the minimum until the first one.
  static inline Clock::time_point _levelStartTime = Clock::time_point::min();

  /// Tutorial and regular levels counted together from 1, read from the current record.
  static int _levelNumber();
  /// The seconds component (not the total) of the time since the last start.
  static long long ElapsedSecondsComponent();
};
