/*
 * Supplies what differs for this lobby place: the castle level that opens it, read from the
 * progression config, and the screen it brings up.
 */
#include "Scripts/Lobby/BattleAcademy.h"

#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"

int BattleAcademy::LevelToOpen(const GlobalProgressionConfig& config) const {
  return config.castleLevelToOpenBattleAcademy;
}

void BattleAcademy::OpenScreen(GameFlow& gameManager) {
  gameManager.ActivateBattleAcademyScreen(true);
}

void BattleAcademy::Bind(engine::Binder<BattleAcademy>& b) {
  b.Base<LobbyPlace>();
}
