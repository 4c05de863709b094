/*
 * Opens and closes the three lobby screens, each through its own method that passes the matching
 * screen to one shared helper.
 */
#include "Scripts/Lobby/LobbyUIManager.h"

#include "Scripts/Lobby/BattleAcademyScreen.h"
#include "Scripts/Lobby/CastleUpgradeScreen.h"
#include "Scripts/Lobby/ToolsUpgradeScreen.h"
#include "engine/content/Codec.h"

namespace {
// A template, so it works with any screen type that has an Activate() without arguments.
template <class Screen>
void Switch(engine::Ref<Screen>& screen, bool activate) {
  screen->gameObject().SetActive(activate);
  // Runs after the object is switched on and refills the screen at every opening; closing only
  // hides the object, so its old contents stay until then.
  if (activate) screen->Activate();
}
}  // namespace

void LobbyUIManager::ActivateToolsUpgradeScreen(bool activate) {
  Switch(_toolsUpgradeScreen, activate);
}
void LobbyUIManager::ActivateCastleUpgradeScreen(bool activate) {
  Switch(_castleUpgradeScreen, activate);
}
void LobbyUIManager::ActivateBattleAcademyScreen(bool activate) {
  Switch(_battleAcademyScreen, activate);
}

void LobbyUIManager::Bind(engine::Binder<LobbyUIManager>& b) {
  b.Field("_toolsUpgradeScreen", &LobbyUIManager::_toolsUpgradeScreen);
  b.Field("_castleUpgradeScreen", &LobbyUIManager::_castleUpgradeScreen);
  b.Field("_battleAcademyScreen", &LobbyUIManager::_battleAcademyScreen);
  b.Method("ActivateToolsUpgradeScreen", &LobbyUIManager::ActivateToolsUpgradeScreen);
  b.Method("ActivateCastleUpgradeScreen", &LobbyUIManager::ActivateCastleUpgradeScreen);
  b.Method("ActivateBattleAcademyScreen", &LobbyUIManager::ActivateBattleAcademyScreen);
}
