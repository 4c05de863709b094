#include "Scripts/Managers/AnalyticsManager.h"

#include "engine/services/Analytics.h"

void AnalyticsManager::SendStartEvent() { engine::Analytics::events().ReportEvent("level_start", "{}"); }
void AnalyticsManager::SendFinishEvent(const std::string& result) {
  engine::Analytics::events().ReportEvent("level_finish", "{\"result\":\"" + result + "\"}");
}
