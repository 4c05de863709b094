#pragma once
#include <vector>

#include "Scripts/Gameplay/Resources/ResourceGroup.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class ResourcePoint;

/// A group of crystal points in the lobby. It counts its points as they are used up; once all
/// of them are, it raises allClaimedEvent, on which the lobby manager brings up another group.
/// The count is never set back during a visit, so a group hands over at most once per visit.
class CrystalsPointLobby : public ResourceGroup {
 public:
  /// Each of them names this group as its crystal group.
  std::vector<engine::Ref<ResourcePoint>> _resourcePoints;
  /// Raised when the last point of the group has been harvested to the end.
  engine::Event allClaimedEvent;

  /// Every point of the group grows back at once.
  void Activate();
  void ClaimResource() override;

  int claimedCount() const { return _claimedResourcesPoints; }

  static void Bind(engine::Binder<CrystalsPointLobby>& b);

 private:
  int _claimedResourcesPoints = 0;
};
