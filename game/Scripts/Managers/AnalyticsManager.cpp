#include "Scripts/Managers/AnalyticsManager.h"

#include <stdexcept>

#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/core/Debug.h"
#include "engine/services/Analytics.h"
#include "engine/state/RunState.h"

namespace {
const char* const kLogTag = "[LevelAnalytics] ";
}

AnalyticsManager::RunClock& AnalyticsManager::run() {
  return engine::RunState::Get<RunClock>();
}

std::function<AnalyticsManager::Clock::time_point()>& AnalyticsManager::now() {
  return run().now;
}

int AnalyticsManager::_levelNumber() {
  if (!SaveLoadManager::HasRecord())
    throw std::logic_error("level analytics: the game data record is not loaded");
  const GameData& d = SaveLoadManager::Record();
  return d.levelNumber + d.tutorLevelNumber - 1;
}

long long AnalyticsManager::ElapsedSecondsComponent() {
  using std::chrono::duration_cast;
  using std::chrono::seconds;
  const Clock::time_point current = now()();
  const Clock::time_point start = run().levelStartTime;
  // Before any start the span runs from the minimum date. Subtracting time_point::min()
  // would overflow; but every epoch is minute-aligned, so the seconds component of that
  // span is simply the clock's own seconds of the minute.
  const auto span = start == Clock::time_point::min() ? current.time_since_epoch() : current - start;
  // Truncation toward zero, so a clock set back yields a non-positive value, never a wrap.
  return duration_cast<seconds>(span).count() % 60;
}

void AnalyticsManager::SendStartEvent() {
  const std::string number = std::to_string(_levelNumber());
  engine::Analytics::events().ReportEvent("level_start", "{\"level_number\":\"" + number + "\"}");
  run().levelStartTime = now()();
  engine::Debug::Log(std::string(kLogTag) + "level_start: level_number = " + number);
}

void AnalyticsManager::SendFinishEvent(const std::string& result) {
  const std::string time = std::to_string(ElapsedSecondsComponent());
  const std::string number = std::to_string(_levelNumber());
  // The result goes in unescaped: callers pass only the fixed words "win" and "lose".
  engine::Analytics::events().ReportEvent(
      "level_finish",
      "{\"level_number\":\"" + number + "\",\"result\":\"" + result + "\",\"time\":\"" + time + "\"}");
  engine::Debug::Log(std::string(kLogTag) + "level_finish: level_number = " + number +
                     "; result = " + result + "; time = " + time);
}
