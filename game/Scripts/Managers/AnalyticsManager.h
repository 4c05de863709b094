#pragma once
#include <string>

/// Level analytics events (placeholder until the analytics work lands).
class AnalyticsManager {
 public:
  static void SendStartEvent();
  static void SendFinishEvent(const std::string& result);
};
