#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/core/Debug.h"
#include "engine/services/Analytics.h"

namespace {

using namespace std::chrono_literals;

struct Reported {
  std::string name, params;
};

class RecordingEvents : public engine::EventAnalyticsService {
 public:
  explicit RecordingEvents(std::vector<Reported>& out) : _out(out) {}
  void ReportEvent(const std::string& name, const std::string& jsonParams) override {
    _out.push_back({name, jsonParams});
  }

 private:
  std::vector<Reported>& _out;
};

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _savedRecord = std::move(SaveLoadManager::GameData);
    SaveLoadManager::GameData = std::make_unique<GameData>();
    engine::Analytics::SetEvents(std::make_unique<RecordingEvents>(events));
    _savedClock = AnalyticsManager::now;
    AnalyticsManager::now = [this] { return clock; };
    engine::Debug::SetConsole(false);
    engine::Debug::SetSink([this](engine::Debug::Level, const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    engine::Debug::SetSink(nullptr);
    engine::Debug::SetConsole(true);
    AnalyticsManager::now = _savedClock;
    engine::Analytics::SetEvents(std::make_unique<engine::FileEventAnalytics>());
    SaveLoadManager::GameData = std::move(_savedRecord);
  }

  std::vector<Reported> events;
  std::vector<std::string> log;
  AnalyticsManager::Clock::time_point clock = AnalyticsManager::Clock::time_point{} + 1'800'000'000s;

 private:
  std::unique_ptr<GameData> _savedRecord;
  std::function<AnalyticsManager::Clock::time_point()> _savedClock;
};

TEST_F(AnalyticsManagerTest, FreshSaveStartsAtLevelOne) {
  AnalyticsManager::SendStartEvent();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "level_start");
  EXPECT_EQ(events[0].params, R"({"level_number":"1"})");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "[LevelAnalytics] level_start: level_number = 1");
}

TEST_F(AnalyticsManagerTest, FirstRegularLevelAfterTheTutorialReportsTwoAtStartAndFinish) {
  SaveLoadManager::GameData->tutorLevelNumber = 2;
  AnalyticsManager::SendStartEvent();
  clock += 42s;
  AnalyticsManager::SendFinishEvent("win");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].params, R"({"level_number":"2"})");
  EXPECT_EQ(events[1].name, "level_finish");
  EXPECT_EQ(events[1].params, R"({"level_number":"2","result":"win","time":"42"})");
  EXPECT_EQ(log.back(), "[LevelAnalytics] level_finish: level_number = 2; result = win; time = 42");
}

TEST_F(AnalyticsManagerTest, LevelNumberCountsTutorialAndRegularLevelsTogether) {
  SaveLoadManager::GameData->tutorLevelNumber = 2;
  SaveLoadManager::GameData->levelNumber = 7;
  AnalyticsManager::SendStartEvent();
  EXPECT_EQ(events.at(0).params, R"({"level_number":"8"})");
}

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
  AnalyticsManager::SendFinishEvent("lose");
  EXPECT_EQ(events.back().params, R"({"level_number":"1","result":"lose","time":"3"})");
}

TEST_F(AnalyticsManagerTest, MissingRecordIsAFaultNotAnEvent) {
  SaveLoadManager::GameData.reset();
  EXPECT_THROW(AnalyticsManager::SendStartEvent(), std::logic_error);
  EXPECT_TRUE(events.empty());
}

}  // namespace
