#pragma once
#include <string>
#include <vector>

#include "Scripts/Managers/GameFlow.h"
#include "engine/core/Ref.h"

class LevelsConfig;
class RaidManager;
class GlobalUIManager;
class RaidUIManager;
class LobbyUIManager;
class Character;

/// The spine of every gameplay scene: its reference registry, the level sequence, win and
/// loss, the castle level-up, freezing the character while a lobby screen is open, and
/// saving when the application pauses or quits in the lobby. It stands above the raid, the
/// lobby and their interface, which it drives; the layers below reach it as GameFlow.
class GameManager : public GameFlow {
 public:
  static constexpr int kExecutionOrder = -1000;
  int executionOrder() const override { return kExecutionOrder; }

  engine::Ref<LevelsConfig> levelsConfig;
  bool isLevelWin = false;
  bool isLevelLose = false;

  /// The current game manager, or nullptr when none is alive.
  static GameManager* Instance();
  /// The scene's game manager. Every gameplay scene has one, so a scene without it is a
  /// content fault: throws engine::MissingReferenceError, for the caller's guard to log.
  static GameManager& InScene();

  void Win(bool isTutorialLevel, bool isBossLevel) override;
  void Lose() override;
  bool levelOver() const override { return isLevelWin || isLevelLose; }
  void LoadLobby(bool isWin) override;
  void LoadNewLevel() override;
  void CastleLevelUp() override;
  void CharacterSetCanMove(bool canMove);
  void ActivateToolUpgradeScreen(bool activate) override;
  void ActivateCastleUpgradeScreen(bool activate) override;
  void ActivateBattleAcademyScreen(bool activate) override;

  /// The level scene that LoadNewLevel would load now; applies the game-finished step
  /// (gameFinishedCount and the boss reshuffle) to the record in memory.
  std::string ChooseNextLevel();
  /// Cyclic shuffle of the boss order: every entry ends at a new position.
  static void ReshuffleBosses(std::vector<int>& order);

  static void Bind(engine::Binder<GameManager>& b);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void InitResources();
  void SaveIfInLobby();

  engine::Ref<RaidManager> _raidManager;
  engine::Ref<GlobalUIManager> _globalUIManager;
  engine::Ref<RaidUIManager> _raidUIManager;
  engine::Ref<LobbyUIManager> _lobbyUIManager;
  engine::Ref<Character> _character;
};
