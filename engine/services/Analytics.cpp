/*
 * Keeps the two analytics services in one RunState slot and appends reported events to a file. The
 * accessors dereference the stored pointers, so a setter needs a non-null service before the next
 * access. Replacing a service destroys the previous one, so references taken earlier dangle, and
 * RunState::Reset brings the defaults back.
 */
#include "engine/services/Analytics.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/io/Application.h"
#include "engine/io/Json.h"
#include "engine/services/Clock.h"
#include "engine/state/RunState.h"

namespace engine {

namespace {
struct Services {
  std::unique_ptr<EventAnalyticsService> events = std::make_unique<FileEventAnalytics>();
  std::unique_ptr<AnalyticsService> service = std::make_unique<LocalAnalyticsService>();
};
std::unique_ptr<EventAnalyticsService>& Events() {
  return RunState::Get<Services>().events;
}
std::unique_ptr<AnalyticsService>& Service() {
  return RunState::Get<Services>().service;
}
}  // namespace

void FileEventAnalytics::ReportEvent(const std::string& name, const std::string& jsonParams) {
  Json line = Json::object();
  line["event"] = name;
  // Stored as a JSON string, not as nested JSON: {"a":1} is written as "{\"a\":1}".
  line["params"] = jsonParams;
  line["time"] = Clock::NowIso();
  const std::string path = Application::persistentDataPath() + "/analytics.jsonl";
  // Opened and closed per event, so no file handle is held between calls.
  std::FILE* out = std::fopen(path.c_str(), "a");
  if (!out) {
    Debug::LogWarning("analytics: cannot write analytics.jsonl");
    return;
  }
  const std::string text = JsonText::Compact(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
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
