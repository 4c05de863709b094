/*
 * Binds the fields of the save record by name and checks that a record's values can be used by the
 * game. Validate returns an empty string for a sound record, or else a message about the first
 * problem it meets. The checks run from shape to content: list lengths first, then the ranges of
 * the numbers, then the rules that a plain range cannot express. Later checks rely on earlier
 * ones, so their order matters.
 */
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
  // Checks against the default limits, for callers that have no limits of their own to pass.
  return Validate(Limits{});
}

std::string GameData::Validate(const Limits& limits) const {
  auto len = [](const char* name, size_t got, size_t want) -> std::string {
    if (got == want) return "";
    return std::string(name) + " holds " + std::to_string(got) + " entries instead of " +
           std::to_string(want);
  };
  // All four messages are built before the loop starts, and the first one that is not empty is
  // returned. These lists must have exactly the given length.
  for (auto msg : {len("bossesNumbers", bossesNumbers.size(), 6),
                   len("toolsUpgradesCount", toolsUpgradesCount.size(), 3),
                   len("resourcesCount", resourcesCount.size(), 6),
                   len("battleBuildingsLevels", battleBuildingsLevels.size(), 6)})
    if (!msg.empty()) return msg;
  // The two lists are parallel: entry i of one belongs to entry i of the other, so their lengths
  // must agree, though no fixed length is asked for. The same holds for the resource point pair
  // below.
  if (unlockingZonesPositions.size() != unlockingZonesProgresses.size())
    return "unlockingZonesPositions and unlockingZonesProgresses differ in length";
  if (resourcesPointsPositions.size() != resourcesPointHitsTaken.size())
    return "resourcesPointsPositions and resourcesPointHitsTaken differ in length";
  // Bounds by what play can reach, with room for saves of older or longer-played versions;
  // beyond them a value is damage, and would overflow the sums the game derives from it.
  struct Bound {
    const char* name;
    // Null for a plain number, which is then held in single; otherwise it points at one of this
    // object's lists and single is ignored. The pointers are used only within this call.
    const std::vector<int>* values;
    int single;
    Range range;
  };
  using B = Bounds;
  const Bound bounds[] = {
      {"tutorLevelNumber", nullptr, tutorLevelNumber, B::tutorLevelNumber},
      {"levelNumber", nullptr, levelNumber, B::levelNumber},
      {"gameFinishedCount", nullptr, gameFinishedCount, B::gameFinishedCount},
      // A castle past its last level shows a level it has no look, price or hit points for.
      {"castleLevel", nullptr, castleLevel, CastleLevelRange(limits)},
      {"castleUpgradesCount", nullptr, castleUpgradesCount, B::castleUpgradesCount},
      // The raid wraps an index equal to the list's length (written after the last boss).
      {"currentBossIndex", nullptr, currentBossIndex, Range{0, static_cast<int>(bossesNumbers.size())}},
      {"toolsUpgradesCount", &toolsUpgradesCount, 0, B::toolsUpgradesCount},
      {"resourcesCount", &resourcesCount, 0, B::resourcesCount},
      {"battleBuildingsLevels", &battleBuildingsLevels, 0, B::battleBuildingsLevels},
      {"unlockingZonesProgresses", &unlockingZonesProgresses, 0, B::unlockingZonesProgresses},
      {"resourcesPointHitsTaken", &resourcesPointHitsTaken, 0, B::resourcesPointHitsTaken},
  };
  for (const auto& b : bounds) {
    // Builds the message for one value, or an empty string when it is in range. Plain numbers and
    // list entries share it and differ only in the name passed in.
    auto check = [&](int v, const std::string& name) -> std::string {
      if (b.range.Holds(v)) return "";
      return name + " is " + std::to_string(v) + ", outside " + std::to_string(b.range.lo) + " to " +
             std::to_string(b.range.hi);
    };
    if (!b.values) {
      if (auto m = check(b.single, b.name); !m.empty()) return m;
      continue;
    }
    // The name carries the index, so a bad third entry of resourcesCount is reported as
    // "resourcesCount[2]" and can be found in the save.
    for (size_t i = 0; i < b.values->size(); ++i)
      if (auto m = check((*b.values)[i], std::string(b.name) + "[" + std::to_string(i) + "]"); !m.empty())
        return m;
  }
  // Kept out of the table above because -10 is a marker lying apart from the valid range; -1 to -9
  // are still refused.
  if (lastRandomResourcePointNumber != -10 &&
      (lastRandomResourcePointNumber < 0 || lastRandomResourcePointNumber > kMaxCount))
    return "lastRandomResourcePointNumber is " + std::to_string(lastRandomResourcePointNumber) +
           ", neither -10 (none chosen) nor a group's index";
  // With the length fixed at 6, six different values from 0 to 5 must be a full order. For 0, 1,
  // 2, 2, 4, 5 the second 2 finds its mark already set and the record is refused.
  std::vector<bool> seen(6, false);
  for (int v : bossesNumbers) {
    // The range tests stand before the lookup so that a negative or too large value never indexes
    // seen.
    if (v < 0 || v >= 6 || seen[static_cast<size_t>(v)]) return "bossesNumbers is not an order of 0 to 5";
    seen[static_cast<size_t>(v)] = true;
  }
  return "";
}
