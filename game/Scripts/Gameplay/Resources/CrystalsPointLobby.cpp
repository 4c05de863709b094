/*
 * Counts the claims of a crystal group's points and raises the group's event when the count
 * reaches the group's size.
 */
#include "Scripts/Gameplay/Resources/CrystalsPointLobby.h"

#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "engine/content/Codec.h"

void CrystalsPointLobby::Activate() {
  for (auto& point : _resourcePoints) point->Reset();
}

void CrystalsPointLobby::ClaimResource() {
  _claimedResourcesPoints += 1;
  // With 3 points the third claim raises the event; a fourth, from a point grown back, does not.
  if (_claimedResourcesPoints == static_cast<int>(_resourcePoints.size())) allClaimedEvent.Invoke();
}

void CrystalsPointLobby::Bind(engine::Binder<CrystalsPointLobby>& b) {
  b.Field("_resourcePoints", &CrystalsPointLobby::_resourcePoints);
  b.Property("_claimedResourcesPoints", &CrystalsPointLobby::claimedCount);
  b.Method("Activate", &CrystalsPointLobby::Activate);
  b.Method("ClaimResource", &CrystalsPointLobby::ClaimResource);
}
