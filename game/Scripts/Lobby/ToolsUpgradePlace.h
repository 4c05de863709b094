#pragma once
#include "Scripts/Lobby/LobbyPlace.h"

/// The tools upgrade place in the lobby.
class ToolsUpgradePlace : public LobbyPlace {
 public:
  static void Bind(engine::Binder<ToolsUpgradePlace>& b);

 protected:
  int LevelToOpen(const GlobalProgressionConfig& config) const override;
  void OpenScreen(GameFlow& gameManager) override;
};
