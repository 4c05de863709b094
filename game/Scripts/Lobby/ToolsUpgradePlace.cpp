/*
 * Supplies the two choices that LobbyPlace leaves to this place: the castle level that opens it,
 * read from the progression config, and the screen GameFlow activates.
 */
#include "Scripts/Lobby/ToolsUpgradePlace.h"

#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"

int ToolsUpgradePlace::LevelToOpen(const GlobalProgressionConfig& config) const {
  return config.castleLevelToOpenToolsUpgrade;
}

void ToolsUpgradePlace::OpenScreen(GameFlow& gameManager) {
  gameManager.ActivateToolUpgradeScreen(true);
}

void ToolsUpgradePlace::Bind(engine::Binder<ToolsUpgradePlace>& b) {
  b.Base<LobbyPlace>();
}
