#pragma once
#include <vector>

#include "Kestrel/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

/// The scene's game manager as the layers below it see it: the scene's reference registry, the
/// castle level-up event, and the steps of a level's flow (win, loss, the next scene, the
/// lobby screens). The game manager implements the steps at the top of the game's layers, where
/// it can reach the raid, the lobby and the interface they drive; code below asks through this.
class GameFlow : public Kestrel::Singleton<GameFlow> {
 public:
  /// Raised after every castle level-up.
  engine::Event castleLevelUpEvent;

  /// The scene's game manager. Every gameplay scene has one, so a scene without it is a
  /// content fault: throws engine::MissingReferenceError, for the caller's guard to log.
  static GameFlow& InScene();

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

  /// The level is won (once: a later win or loss is ignored).
  virtual void Win(bool isTutorialLevel, bool isBossLevel) = 0;
  /// The level is lost (once).
  virtual void Lose() = 0;
  /// True once the level is won or lost: nothing may end it a second time.
  virtual bool levelOver() const { return false; }
  /// Back to the lobby after a raid, saving a won one.
  virtual void LoadLobby(bool isWin) = 0;
  /// Saves and loads the level the record names next.
  virtual void LoadNewLevel() = 0;
  /// The castle gains a level; raises castleLevelUpEvent.
  virtual void CastleLevelUp() = 0;
  /// Opens or closes a lobby screen, freezing the character while it is open.
  virtual void ActivateToolUpgradeScreen(bool activate) = 0;
  virtual void ActivateCastleUpgradeScreen(bool activate) = 0;
  virtual void ActivateBattleAcademyScreen(bool activate) = 0;

 private:
  std::vector<engine::Ref<engine::Object>> _references;
};
