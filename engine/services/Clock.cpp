/*
 * Tells the time from the machine's clock or from a simulated one, chosen by a flag in a RunState
 * slot. Now() reads the flag on each call, and NowIso() formats its result and reads the flag
 * again to pick the time zone. After RunState::Reset the clock is local again.
 */
#include "engine/services/Clock.h"

#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/state/RunState.h"

namespace engine {

namespace {
struct ClockState {
  bool simulated = false;
  Clock::TimePoint origin{};
};
ClockState& State() {
  return RunState::Get<ClockState>();
}
}  // namespace

Clock::TimePoint Clock::Now() {
  const ClockState& s = State();
  if (!s.simulated) return std::chrono::system_clock::now();
  // Frames times the fixed step, in doubles, so long runs land on whole frames.
  double seconds = 0.0;
  // Without an engine no frames count, so the simulated time is the origin itself.
  if (Engine::HasInstance())
    seconds = static_cast<double>(Time::frameCount()) * static_cast<double>(Time::deltaTime());
  // For example, 60 frames of 0.25 s give the origin plus 15 s.
  return s.origin + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::duration<double>(seconds));
}

void Clock::UseSimulated(TimePoint origin) {
  State().simulated = true;
  State().origin = origin;
}

void Clock::UseLocal() {
  State().simulated = false;
}

bool Clock::simulated() {
  return State().simulated;
}

Clock::TimePoint Clock::DefaultOrigin() {
  // 2026-01-01T00:00:00Z.
  return TimePoint(std::chrono::seconds(1767225600));
}

std::string Clock::NowIso() {
  const std::time_t t = std::chrono::system_clock::to_time_t(Now());
  std::tm tm{};
  char text[40];
  if (simulated()) {
    gmtime_r(&t, &tm);
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  } else {
    localtime_r(&t, &tm);
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &tm);
  }
  return text;
}

}  // namespace engine
