/*
 * Turns building zones into battle buildings. Place filters the configs by castle level, lets
 * SplitZones share out the zones, then fills traps, towers and tents in that order from one
 * shrinking list. Each building replaces a randomly drawn zone, and some parts are then moved onto
 * the path.
 */
#include "Scripts/Raid/BuildingPlacement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Raid/BuildingZone.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/path/PathCurve.h"

namespace {
// Compared with the name of a building's first child, so the template's child must carry exactly
// this name to be moved onto the path.
const char* const kSpikesName = "TrapSpikes";

enum class Category { Traps, Towers, Tents };

const char* NameOf(Category c) {
  switch (c) {
    case Category::Traps:
      return "traps";
    case Category::Towers:
      return "towers";
    case Category::Tents:
      return "unit tents";
  }
  return "";
}

std::vector<const engine::Template*> OpenTemplates(
    const std::vector<engine::Ref<BattleBuildingConfig>>& configs, int castleLevel) {
  std::vector<const engine::Template*> out;
  // Configs that are empty, still locked or without a template are skipped. The pointers returned
  // do not own the templates.
  for (auto& config : configs)
    if (config && castleLevel >= config->castleLevelToOpen && config->buildingTemplate)
      out.push_back(config->buildingTemplate.get());
  return out;
}

int Ceil(double value) {
  return static_cast<int>(std::ceil(value));
}
}  // namespace

BuildingPlacement::Split BuildingPlacement::SplitZones(int zones, int categories) {
  Split s;
  const double k = static_cast<double>(categories);
  // Rounding up favours traps, then towers. Seven zones in three categories give 3 traps, then
  // ceil(4 * 0.5) = 2 towers and 2 tents; in two categories 4 and 3; in one, all 7 are traps. A
  // single zone is always a trap. The parts add up to the zone count.
  s.traps = Ceil(static_cast<double>(zones) / k);
  s.towers = categories > 1 ? zones - s.traps : 0;
  if (categories > 2) {
    s.towers = Ceil(static_cast<double>(zones - s.traps) * 0.5);
    s.tents = zones - s.traps - s.towers;
  }
  return s;
}

std::vector<engine::GameObject*> BuildingPlacement::Place(
    std::vector<BuildingZone*> zones, const std::vector<engine::Ref<BattleBuildingConfig>>& traps,
    const std::vector<engine::Ref<BattleBuildingConfig>>& towers,
    const std::vector<engine::Ref<BattleBuildingConfig>>& tents, const engine::PathCurve* path,
    int castleLevel, engine::Random& random) {
  std::vector<engine::GameObject*> placed;
  // Empty entries go before the count is taken, or they would use up shares and be dereferenced
  // below.
  zones.erase(std::remove(zones.begin(), zones.end(), nullptr), zones.end());
  const auto openTraps = OpenTemplates(traps, castleLevel);
  const auto openTowers = OpenTemplates(towers, castleLevel);
  const auto openTents = OpenTemplates(tents, castleLevel);
  // The highest open category sets the count: open tents mean three even if no tower is open, and
  // the towers' share then stays empty. With nothing open it is still 1, which keeps the division
  // in SplitZones valid.
  const int categories = !openTents.empty() ? 3 : !openTowers.empty() ? 2 : 1;
  const Split split = SplitZones(static_cast<int>(zones.size()), categories);

  auto placeCategory = [&](Category category, int count, const std::vector<const engine::Template*>& kinds) {
    if (count <= 0) return;
    if (kinds.empty()) {
      // The castle-level gates should open traps first, then towers, then tents; when they
      // do not, these zones stay empty rather than drawing from nothing.
      engine::Debug::LogWarning("<color=yellow>No " + std::string(NameOf(category)) +
                                " are open at castle level " + std::to_string(castleLevel) + ": " +
                                std::to_string(count) + " building zones stay empty</color>");
      return;
    }
    for (int i = 0; i < count && !zones.empty(); ++i) {
      // The upper end is excluded, so both draws are valid indices. Zone is drawn before kind;
      // swapping them changes the layout a given random sequence produces.
      const int zoneIndex = random.Range(0, static_cast<int>(zones.size()));
      const int kindIndex = random.Range(0, static_cast<int>(kinds.size()));
      BuildingZone* zone = zones[static_cast<size_t>(zoneIndex)];
      engine::Transform& at = zone->transform();
      engine::GameObject& building =
          engine::Instantiate(*kinds[static_cast<size_t>(kindIndex)], at.position(), engine::Quat::identity);
      if (building.transform().childCount() > 0) {
        engine::Transform& first = building.transform().GetChild(0);
        // The building's root stays unrotated and its first child takes the zone's facing. This
        // comes before the path steps because turning the child also moves its own children, which
        // would pull the road part off the path.
        first.SetForward(at.forward());
        if (category == Category::Traps && path && first.gameObject().name() == kSpikesName)
          first.SetPosition(path->GetClosestPointOnPath(first.position()));
        if (category == Category::Tents && path && first.childCount() > 1) {
          engine::Transform& roadPart = first.GetChild(1);
          roadPart.SetPosition(path->GetClosestPointOnPath(roadPart.position()));
          // Measured after the move, so the direction belongs to the point where the road part now
          // stands; the minus sign turns it against the path.
          const float time = path->GetClosestTimeOnPath(roadPart.position());
          roadPart.SetForward(-path->GetDirection(time, engine::EndOfPathInstruction::Loop));
        }
      }
      placed.push_back(&building);
      // Dropping the zone from the list keeps it from being drawn again. It is destroyed last, as
      // its transform is read above. Zones left unfilled are not destroyed.
      zones.erase(zones.begin() + zoneIndex);
      engine::Destroy(zone->gameObject());
    }
  };
  placeCategory(Category::Traps, split.traps, openTraps);
  placeCategory(Category::Towers, split.towers, openTowers);
  placeCategory(Category::Tents, split.tents, openTents);
  return placed;
}
