#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class PathCurve;
class Random;
}  // namespace engine
class BattleBuildingConfig;
class BuildingZone;

/// Fills a raid's building zones with the battle buildings the castle level has opened:
/// traps take about a third of the zones, towers and tents share the rest, and which zone
/// gets which kind is drawn at random.
class BuildingPlacement {
 public:
  /// Zones per category (traps, towers, tents) for `zones` zones and `categories` open
  /// categories (1 to 3).
  struct Split {
    int traps = 0, towers = 0, tents = 0;
  };
  static Split SplitZones(int zones, int categories);

  /// Places one building per zone and removes the zones; returns the buildings placed, in
  /// order. A category given zones but with no open kind places nothing there (one warning).
  static std::vector<engine::GameObject*> Place(std::vector<BuildingZone*> zones,
                                                const std::vector<engine::Ref<BattleBuildingConfig>>& traps,
                                                const std::vector<engine::Ref<BattleBuildingConfig>>& towers,
                                                const std::vector<engine::Ref<BattleBuildingConfig>>& tents,
                                                const engine::PathCurve* path, int castleLevel,
                                                engine::Random& random);
};
