#pragma once
#include <string>
#include <vector>

#include "Kestrel/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class LevelsConfig;
class RaidManager;
class GlobalUIManager;
class RaidUIManager;
class LobbyUIManager;
class Character;

/// The spine of every gameplay scene: its reference registry, the level sequence, win and
/// loss, the castle level-up, freezing the character while a lobby screen is open, and
/// saving when the application pauses or quits in the lobby.
class GameManager : public Kestrel::Singleton<GameManager> {
 public:
  static constexpr int kExecutionOrder = -1000;
  int executionOrder() const override { return kExecutionOrder; }

  engine::Ref<LevelsConfig> levelsConfig;
  /// Raised after every castle level-up.
  engine::Event castleLevelUpEvent;
  bool isLevelWin = false;
  bool isLevelLose = false;

  /// The scene's game manager. Every gameplay scene has one, so a scene without it is a
  /// content fault: throws engine::MissingReferenceError, for the caller's guard to log.
  static GameManager& InScene();

  /// Appends an object to the registry; entries are never removed.
  void AddReference(engine::Object* value);
  /// The first live registered entry that is a T, in registration order; nullptr if none.
  template <class T>
  T* GetReference() const {
    for (auto& r : _references)
      if (auto* t = dynamic_cast<T*>(r.get())) return t;
    return nullptr;
  }
  /// Every live registered entry that is a T, in registration order (empty if none).
  template <class T>
  std::vector<T*> GetReferences() const {
    std::vector<T*> out;
    for (auto& r : _references)
      if (auto* t = dynamic_cast<T*>(r.get())) out.push_back(t);
    return out;
  }

  void Win(bool isTutorialLevel, bool isBossLevel);
  void Lose();
  void LoadLobby(bool isWin);
  void LoadNewLevel();
  void CastleLevelUp();
  void CharacterSetCanMove(bool canMove);
  void ActivateToolUpgradeScreen(bool activate);
  void ActivateCastleUpgradeScreen(bool activate);
  void ActivateBattleAcademyScreen(bool activate);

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

  std::vector<engine::Ref<engine::Object>> _references;
  engine::Ref<RaidManager> _raidManager;
  engine::Ref<GlobalUIManager> _globalUIManager;
  engine::Ref<RaidUIManager> _raidUIManager;
  engine::Ref<LobbyUIManager> _lobbyUIManager;
  engine::Ref<Character> _character;
};
