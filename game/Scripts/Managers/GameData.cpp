#include "Scripts/Managers/GameData.h"

#include "engine/content/Codec.h"

void GameData::Bind(engine::Binder<GameData>& b) {
  b.Field("isFirstTimeInLobby", &GameData::isFirstTimeInLobby);
  b.Field("tutorLevelNumber", &GameData::tutorLevelNumber);
  b.Field("levelNumber", &GameData::levelNumber);
  b.Field("gameFinishedCount", &GameData::gameFinishedCount);
  b.Field("castleLevel", &GameData::castleLevel);
  b.Field("castleUpgradesCount", &GameData::castleUpgradesCount);
  b.Field("bossesNumbers", &GameData::bossesNumbers);
  b.Field("currentBossIndex", &GameData::currentBossIndex);
  b.Field("toolsUpgradesCount", &GameData::toolsUpgradesCount);
  b.Field("resourcesCount", &GameData::resourcesCount);
  b.Field("battleBuildingsLevels", &GameData::battleBuildingsLevels);
  b.Field("unlockingZonesPositions", &GameData::unlockingZonesPositions);
  b.Field("unlockingZonesProgresses", &GameData::unlockingZonesProgresses);
  b.Field("resourcesPointsPositions", &GameData::resourcesPointsPositions);
  b.Field("resourcesPointHitsTaken", &GameData::resourcesPointHitsTaken);
  b.Field("lastRandomResourcePointNumber", &GameData::lastRandomResourcePointNumber);
}

std::string GameData::Validate() const {
  auto len = [](const char* name, size_t got, size_t want) -> std::string {
    if (got == want) return "";
    return std::string(name) + " holds " + std::to_string(got) + " entries instead of " +
           std::to_string(want);
  };
  for (auto msg : {len("bossesNumbers", bossesNumbers.size(), 6),
                   len("toolsUpgradesCount", toolsUpgradesCount.size(), 3),
                   len("resourcesCount", resourcesCount.size(), 6),
                   len("battleBuildingsLevels", battleBuildingsLevels.size(), 6)})
    if (!msg.empty()) return msg;
  if (unlockingZonesPositions.size() != unlockingZonesProgresses.size())
    return "unlockingZonesPositions and unlockingZonesProgresses differ in length";
  if (resourcesPointsPositions.size() != resourcesPointHitsTaken.size())
    return "resourcesPointsPositions and resourcesPointHitsTaken differ in length";
  if (tutorLevelNumber < 1 || levelNumber < 1) return "tutorLevelNumber and levelNumber must be at least 1";
  std::vector<bool> seen(6, false);
  for (int v : bossesNumbers) {
    if (v < 0 || v >= 6 || seen[static_cast<size_t>(v)]) return "bossesNumbers is not an order of 0 to 5";
    seen[static_cast<size_t>(v)] = true;
  }
  return "";
}
