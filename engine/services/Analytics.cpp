#include "engine/services/Analytics.h"

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/Json.h"
#include "engine/services/Clock.h"

namespace engine {

namespace {
std::unique_ptr<EventAnalyticsService>& Events() {
  static std::unique_ptr<EventAnalyticsService> s = std::make_unique<FileEventAnalytics>();
  return s;
}
std::unique_ptr<AnalyticsService>& Service() {
  static std::unique_ptr<AnalyticsService> s = std::make_unique<LocalAnalyticsService>();
  return s;
}
}  // namespace

void FileEventAnalytics::ReportEvent(const std::string& name, const std::string& jsonParams) {
  Json line = Json::object();
  line["event"] = name;
  line["params"] = jsonParams;
  line["time"] = Clock::NowIso();
  std::ofstream out(Application::persistentDataPath() + "/analytics.jsonl", std::ios::app);
  if (!out) {
    Debug::LogWarning("analytics: cannot write analytics.jsonl");
    return;
  }
  out << JsonText::Compact(line) << '\n';
}

EventAnalyticsService& Analytics::events() {
  return *Events();
}
AnalyticsService& Analytics::service() {
  return *Service();
}
void Analytics::SetEvents(std::unique_ptr<EventAnalyticsService> s) {
  Events() = std::move(s);
}
void Analytics::SetService(std::unique_ptr<AnalyticsService> s) {
  Service() = std::move(s);
}

}  // namespace engine
