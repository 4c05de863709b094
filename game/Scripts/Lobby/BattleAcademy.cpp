/*
 * Ties the academy to the shared lobby place behaviour: it supplies the castle level handed to the
 * unlocking zone and the screen opened on entry.
 */
#include "Scripts/Lobby/BattleAcademy.h"

#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Managers/GameManager.h"
#include "engine/content/Codec.h"

int BattleAcademy::LevelToOpen(const GlobalProgressionConfig& config) const {
  return config.castleLevelToOpenBattleAcademy;
}

void BattleAcademy::OpenScreen(GameManager& gameManager) {
  gameManager.ActivateBattleAcademyScreen(true);
}

void BattleAcademy::Bind(engine::Binder<BattleAcademy>& b) {
  b.Base<LobbyPlace>();
}
