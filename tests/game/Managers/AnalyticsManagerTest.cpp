/*
 * Checks the level events by name, by their exact parameter text and in part by the log line. The
 * fixture replaces the manager's time source with `clock`, which moves only when a test adds to
 * it, so elapsed times are exact and no test waits. A start event notes the time and a finish
 * event reports the time since then, so each test that checks a duration sends them in that order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/services/Analytics.h"
#include "support/GameFixture.h"

namespace {

using namespace std::chrono_literals;

class AnalyticsManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The time source is shared by the whole program, so the real one is kept and put back in
    // TearDown; the replacement captures this fixture and must not outlive it.
    _savedClock = AnalyticsManager::now();
    AnalyticsManager::now() = [this] { return clock; };
  }
  void TearDown() override {
    AnalyticsManager::now() = _savedClock;
    engine::Analytics::SetEvents(std::make_unique<engine::FileEventAnalytics>());
    GameFixture::TearDown();
  }

  AnalyticsManager::Clock::time_point clock = AnalyticsManager::Clock::time_point{} + 1'800'000'000s;

 private:
  std::function<AnalyticsManager::Clock::time_point()> _savedClock;
};

TEST_F(AnalyticsManagerTest, FreshSaveStartsAtLevelOne) {
  AnalyticsManager::SendStartEvent();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "level_start");
  EXPECT_EQ(events[0].params, R"({"level_number":"1"})");
  EXPECT_TRUE(Logged("[LevelAnalytics] level_start: level_number = 1"));
}

TEST_F(AnalyticsManagerTest, FirstRegularLevelAfterTheTutorialReportsTwoAtStartAndFinish) {
  SaveLoadManager::Record().tutorLevelNumber = 2;
  AnalyticsManager::SendStartEvent();
  clock += 42s;
  AnalyticsManager::SendFinishEvent("win");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].params, R"({"level_number":"2"})");
  EXPECT_EQ(events[1].name, "level_finish");
  EXPECT_EQ(events[1].params, R"({"level_number":"2","result":"win","time":"42"})");
  EXPECT_TRUE(Logged("[LevelAnalytics] level_finish: level_number = 2; result = win; time = 42"));
}

// Both counters add up with one level shared: 2 + 7 - 1 = 8.
TEST_F(AnalyticsManagerTest, LevelNumberCountsTutorialAndRegularLevelsTogether) {
  SaveLoadManager::Record().tutorLevelNumber = 2;
  SaveLoadManager::Record().levelNumber = 7;
  AnalyticsManager::SendStartEvent();
  EXPECT_EQ(events.at(0).params, R"({"level_number":"8"})");
}

// The reported time is what remains after whole minutes, with fractions of a second dropped. So 75
// s gives 15, 3 minutes give 0, and 59,999 ms give 59 and not 60.
TEST_F(AnalyticsManagerTest, TimeIsTheSecondsComponentOfTheElapsedTime) {
  struct Case {
    std::chrono::milliseconds elapsed;
    const char* result;
    const char* expected;
  };
  const Case cases[] = {
      {42s, "win", R"({"level_number":"1","result":"win","time":"42"})"},
      {2min + 5s, "win", R"({"level_number":"1","result":"win","time":"5"})"},
      {3min, "lose", R"({"level_number":"1","result":"lose","time":"0"})"},
      {75s, "win", R"({"level_number":"1","result":"win","time":"15"})"},
      {59'999ms, "win", R"({"level_number":"1","result":"win","time":"59"})"},
      {26h + 1min + 7s, "lose", R"({"level_number":"1","result":"lose","time":"7"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Without this the second case would find four events, and index 1 would still be the first
    // case's finish.
    events.clear();
    AnalyticsManager::SendStartEvent();
    clock += c.elapsed;
    AnalyticsManager::SendFinishEvent(c.result);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].params, c.expected);
  }
}

TEST_F(AnalyticsManagerTest, EachStartRestartsTheClock) {
  AnalyticsManager::SendStartEvent();
  clock += 50s;
  AnalyticsManager::SendStartEvent();
  clock += 3s;
  // Counted from the second start, so 3; from the first it would be 53.
  AnalyticsManager::SendFinishEvent("lose");
  EXPECT_EQ(events.back().params, R"({"level_number":"1","result":"lose","time":"3"})");
}

// Without a record there is no level number to report, so the call throws before any event is
// sent.
TEST_F(AnalyticsManagerTest, MissingRecordIsAFaultNotAnEvent) {
  SaveLoadManager::SetRecord(nullptr);
  EXPECT_THROW(AnalyticsManager::SendStartEvent(), std::logic_error);
  EXPECT_TRUE(events.empty());
}

}  // namespace
