#pragma once
#include <vector>

#include "Scripts/Lobby/BuildingTutorials.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class CrystalsPointLobby;
class GameFlow;
class GlobalProgressionConfig;
class TutorialLobby;

/// Runs the lobby's start: shows one crystal group, starts the lobby tutorial on the first
/// visit of a save, and offers the academy and tools tutorials when the castle level allows
/// them. It also hands the crystals on from an exhausted group to the next one: it listens to
/// every group's allClaimedEvent.
///
/// Which group is shown at the start: the lobby start hides every group and otherwise only a
/// hand-over (an exhausted group) brings one up, so without a starting group a visit would offer
/// no crystals at all. So the start calls SetCrystalsPoint right after hiding the groups: the
/// group stored in the record (lastRandomResourcePointNumber) is shown again, or, when none is
/// stored (-10, as after every won level) or the stored index is no longer a group of this
/// scene, a group drawn at random, whose index is stored. The shown group grows back whole, so
/// it always has crystals and every one of its points counts towards its hand-over.
class LobbyManager : public BuildingTutorials {
 public:
  /// Seconds before the next crystal group is shown after one is exhausted.
  float _crystalsResetDealy = 5.0f;
  /// Active once its zone has opened.
  engine::Ref<engine::GameObject> _battleAcademy;
  /// Active once its zone has opened.
  engine::Ref<engine::GameObject> _toolsUpgrade;
  engine::Ref<GlobalProgressionConfig> _progressionConfig;
  engine::Ref<TutorialLobby> _tutorialLobby;

  /// The value of lastRandomResourcePointNumber that means no group chosen.
  static constexpr int kNoGroup = -10;
  static constexpr float kStartDelay = 0.2f;

  /// Offers the next building tutorial if one is due: the academy first, then the tools place.
  void ActivateTutorials() override;
  /// Hands the crystals on from the exhausted `crystalsPointLobby` to the first other group.
  void SelectNewPoint(CrystalsPointLobby* crystalsPointLobby);

  const std::vector<engine::Ref<CrystalsPointLobby>>& crystalsPoints() const { return _crystalsPoints; }

  static void Bind(engine::Binder<LobbyManager>& b);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine LobbyStart();
  void SetCrystalsPoint();
  engine::Routine ShowCrystalsPoint(engine::Ref<CrystalsPointLobby> group);
  int crystalsPointsCount() const { return static_cast<int>(_crystalsPoints.size()); }

  std::vector<engine::Ref<CrystalsPointLobby>> _crystalsPoints;
  std::vector<engine::Ref<CrystalsPointLobby>> _pickedPoints;
  /// Listeners on each group's allClaimedEvent, by the group's index.
  std::vector<engine::Event::Token> _claimTokens;
  engine::Ref<GameFlow> _gameManager;
  engine::Event::Token _levelUpToken = 0;
};
