#pragma once
#include "Scripts/Lobby/LobbyPlace.h"

/// The battle academy in the lobby.
class BattleAcademy : public LobbyPlace {
 public:
  static void Bind(engine::Binder<BattleAcademy>& b);

 protected:
  int LevelToOpen(const GlobalProgressionConfig& config) const override;
  void OpenScreen(GameFlow& gameManager) override;
};
