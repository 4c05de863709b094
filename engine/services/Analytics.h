#pragma once
#include <memory>
#include <string>

namespace engine {

/// The event analytics service: takes an event name and its parameters as JSON text.
class EventAnalyticsService {
 public:
  virtual ~EventAnalyticsService() = default;
  virtual void ReportEvent(const std::string& name, const std::string& jsonParams) = 0;
};

/// The second analytics service, which the game only initialises at start-up.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void Initialize() = 0;
  virtual bool initialized() const = 0;
};

/// Default event service: one JSON line per event in "analytics.jsonl" in the data folder,
/// {"event":NAME,"params":TEXT,"time":ISO}, params kept exactly as given; the time is the
/// platform Clock's.
class FileEventAnalytics : public EventAnalyticsService {
 public:
  void ReportEvent(const std::string& name, const std::string& jsonParams) override;
};

/// Default second service: remembers that it was initialised.
class LocalAnalyticsService : public AnalyticsService {
 public:
  void Initialize() override { _initialized = true; }
  bool initialized() const override { return _initialized; }

 private:
  bool _initialized = false;
};

/// Where the game finds its analytics services; tests swap in recording fakes.
struct Analytics {
  static EventAnalyticsService& events();
  static AnalyticsService& service();
  static void SetEvents(std::unique_ptr<EventAnalyticsService> s);
  static void SetService(std::unique_ptr<AnalyticsService> s);
};

}  // namespace engine
