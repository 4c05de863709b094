/*
 * Answers level questions from the saved record and handles the two moments of a purchase, asking
 * the price and announcing the result, without keeping any state.
 */
#include "Scripts/Buildings/BuildingLevel.h"

#include <stdexcept>

#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Managers/GameData.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/audio/Audio.h"

int BuildingLevel::Of(int numberInGameData) {
  return SaveLoadManager::Record().battleBuildingsLevels.at(static_cast<size_t>(numberInGameData));
}

// Counts the whole list, so its order does not matter: {3, 6, 9} at level 6 gives 2.
int BuildingLevel::StagesReached(const std::vector<int>& evolutionLevels, int level) {
  int reached = 0;
  for (int evolution : evolutionLevels)
    if (level >= evolution) ++reached;
  return reached;
}

void BuildingLevel::PlayBuiltSound(engine::Vector3 at) {
  engine::Audio::PlayOneShot("building_built", 1.0f, 0.0f, at);
  engine::Audio::Vibrate(kBoughtBuzzMs);
}

void BuildingLevel::ArmPurchaseZone(engine::Component& owner, engine::Ref<UnlockingZone> zone, int price) {
  if (zone->awoken()) {
    zone->Init(0, price);
    return;
  }
  // The zone is tested again because it may be gone when the delayed call runs.
  owner.CallLater("ArmZone", 0.0f, [zone, price] {
    if (zone) zone->Init(0, price);
  });
}
