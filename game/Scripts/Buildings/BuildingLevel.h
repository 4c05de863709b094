#pragma once
#include <vector>

#include "engine/core/Ref.h"

class UnlockingZone;
namespace engine {
class Component;
}

/// Reads battle-building levels and evolution stages from the progress record, and arms a
/// building's purchase zone.
class BuildingLevel {
 public:
  /// The record's level of the building saved at `numberInGameData` (throws when there is no
  /// record or no such entry).
  static int Of(int numberInGameData);
  /// The position of the last entry of `evolutionLevels` equal to `level`, or -1 when none is.
  static int LastEqualPosition(const std::vector<int>& evolutionLevels, int level);
  /// Asks `price` of the purchase zone. A zone made in the same clone may not be awake yet; a
  /// free building's zone opens at once, which needs it awake, so it is armed once it is, still
  /// within this frame (a delayed call of `owner`).
  static void ArmPurchaseZone(engine::Component& owner, engine::Ref<UnlockingZone> zone, int price);
};
