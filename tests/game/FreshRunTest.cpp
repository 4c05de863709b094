#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/GameData.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/Raid/Enemy.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/Analytics.h"
#include "engine/services/Clock.h"
#include "engine/state/RunState.h"
#include "support/GameFixture.h"

namespace {

using namespace std::chrono_literals;
using AnalyticsClock = AnalyticsManager::Clock;

// What the game keeps beside its scene objects for a run: the enemies that exist, and the
// level analytics' clock and last start. Two engines in a row, the first one left dirty.
class FreshRunTest : public ::testing::Test {
 protected:
  // One run: a fresh run state and its engine, a fresh record and recorded analytics.
  template <class F>
  void Run(F&& play) {
    engine::RunState::Fresh fresh;
    engine::Engine engine{1.0f / 60.0f, 7};
    engine::Debug::SetConsole(false);
    SaveLoadManager::SetRecord(std::make_unique<GameData>());
    events.clear();
    engine::Analytics::SetEvents(std::make_unique<RecordingEvents>(&events));
    play();
  }

  std::vector<RecordingEvents::Entry> events;
};

TEST_F(FreshRunTest, TheSecondEngineFindsNoEnemyNorClockNorLevelStartOfTheFirst) {
  // An enemy that outlives its run, as one on a template held past the run does.
  std::unique_ptr<Enemy> kept;
  // 42 s past a whole minute, so a span measured from it differs from one from the minimum date.
  const AnalyticsClock::time_point started = AnalyticsClock::time_point{} + 1'800'000'042s;
  Run([&] {
    kept = engine::MakeComponent<Enemy>();
    ASSERT_EQ(Enemy::Existing(), std::vector<Enemy*>{kept.get()});
    AnalyticsManager::now() = [started] { return started; };
    AnalyticsManager::SendStartEvent();
    ASSERT_EQ(events.size(), 1u);
  });
  Run([&] {
    EXPECT_TRUE(Enemy::Existing().empty()) << "the first run's enemy is not one of this run";
    engine::Clock::UseSimulated(engine::Clock::DefaultOrigin());
    EXPECT_EQ(AnalyticsManager::now()(), engine::Clock::Now()) << "the platform clock again";
    // No start in this run: the span runs from the minimum date, whose seconds component is
    // the clock's own, not the seconds since the first run's start.
    AnalyticsManager::SendFinishEvent("win");
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::seconds>(engine::Clock::Now().time_since_epoch());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params, R"({"level_number":"1","result":"win","time":")" +
                                    std::to_string(sinceEpoch.count() % 60) + "\"}");
    // Freed during this run, the first run's enemy leaves this run's list as it was.
    kept.reset();
    EXPECT_TRUE(Enemy::Existing().empty());
  });
}

}  // namespace
