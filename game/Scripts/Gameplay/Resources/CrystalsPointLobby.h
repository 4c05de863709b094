#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LobbyManager;
class ResourcePoint;

/// A group of crystal points in the lobby. It counts its points as they are used up; once all
/// of them are, it asks the lobby manager to bring up another group. The count is never set
/// back during a visit, so a group hands over at most once per visit.
class CrystalsPointLobby : public engine::Component {
 public:
  /// Each of them names this group as its crystal group.
  std::vector<engine::Ref<ResourcePoint>> _resourcePoints;

  /// Every point of the group grows back at once.
  void Activate();
  /// One point of the group was harvested to the end.
  void ClaimResource();

  int claimedCount() const { return _claimedResourcesPoints; }

  static void Bind(engine::Binder<CrystalsPointLobby>& b);

 protected:
  void Awake() override;

 private:
  int _claimedResourcesPoints = 0;
  engine::Ref<LobbyManager> _lobbyManager;
};
