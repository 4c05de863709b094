#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class CharacterResourcesManager;
class GlobalProgressionConfig;
class ResourcesMover;

/// The raid's win screen: shows the gold and diamond rewards, throws confetti, and on the
/// player's tap flies the rewards to the resources panel and returns to the lobby. The rewards
/// are the player's from the moment the screen shows: they go into the carried amounts (and
/// the record the win saves) on activation, and each flight only brings its counter up.
class WinScreen : public engine::Component {
 public:
  static constexpr float kConfettiDelay = 0.2f;
  static constexpr float kLobbyDelay = 2.0f;

  engine::Ref<ResourcesMover> _goldMover;
  engine::Ref<ResourcesMover> _diamondsMover;
  engine::Ref<GlobalProgressionConfig> _config;
  std::vector<engine::Ref<engine::GameObject>> _confetti;

  /// Credits and shows the rewards of a regular or boss level and schedules the confetti.
  void Activate(bool isBossLevel);
  /// The collect control: flies both rewards, shows each as its flight lands, and loads the
  /// lobby once both are added and at least 2 s have passed. Further taps are ignored.
  void MoveResourcesAndLoad();

  int goldReward() const;
  int diamondsReward() const;
  bool isBossLevel() const { return _isBossLevel; }

  void Validate() const override;

  static void Bind(engine::Binder<WinScreen>& b);

 protected:
  void Awake() override;

 private:
  void ActivateConfetti();
  void GoldMoveCallback();
  void DiamondsMoveCallback();
  void LoadLobby();
  /// Loads the lobby once it is due and both rewards are in.
  void LoadLobbyWhenReady();
  void Fly(const engine::Ref<ResourcesMover>& mover, void (WinScreen::*callback)());

  engine::Ref<CharacterResourcesManager> _characterResourcesManager;
  bool _isBossLevel = false;
  bool _collecting = false;
  bool _goldAdded = false;
  bool _diamondsAdded = false;
  bool _lobbyDue = false;
  bool _lobbyLoaded = false;
};
