#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class UnlockingZone;
namespace engine {
class Component;
}

/// Reads battle-building levels and evolution stages from the progress record, arms a
/// building's purchase zone and announces the building once bought.
class BuildingLevel {
 public:
  /// The record's level of the building saved at `numberInGameData` (throws when there is no
  /// record or no such entry).
  static int Of(int numberInGameData);
  /// The evolution stage of a building at `level`: how many of `evolutionLevels` it has
  /// reached (level at or above the entry), the way the academy shows its stars.
  static int StagesReached(const std::vector<int>& evolutionLevels, int level);
  /// Asks `price` of the purchase zone. A zone made in the same clone may not be awake yet; a
  /// free building's zone opens at once, which needs it awake, so it is armed once it is, still
  /// within this frame (a delayed call of `owner`).
  static void ArmPurchaseZone(engine::Component& owner, engine::Ref<UnlockingZone> zone, int price);
  /// A building bought and standing at `at`: its sound, and a short buzz of the phone.
  static void PlayBuiltSound(engine::Vector3 at);
  static constexpr int kBoughtBuzzMs = 40;
};
