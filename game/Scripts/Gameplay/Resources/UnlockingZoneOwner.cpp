/*
 * Passes the bound level and price to the zone's Init on waking.
 */
#include "Scripts/Gameplay/Resources/UnlockingZoneOwner.h"

#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "engine/content/Codec.h"

void UnlockingZoneOwner::Awake() {
  // For a saving zone in the lobby, a recorded remainder overrides this price: 10 with 3 left
  // resumes at 3.
  _unlockingZone->Init(_unlockLevel, _resourcesToUnlock);
}

void UnlockingZoneOwner::Bind(engine::Binder<UnlockingZoneOwner>& b) {
  b.Field("_unlockingZone", &UnlockingZoneOwner::_unlockingZone);
  b.Field("_unlockLevel", &UnlockingZoneOwner::_unlockLevel);
  b.Field("_resourcesToUnlock", &UnlockingZoneOwner::_resourcesToUnlock);
}
