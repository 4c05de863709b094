/*
 * Counts the win and lose calls and activates the matching panel if one is set, so the counters
 * rise even where no panel is set.
 */
#include "Scripts/UI/RaidUIManager.h"

#include "engine/content/Codec.h"

void RaidUIManager::ShowWinScreen(bool isBossLevel) {
  ++_win;
  _boss = isBossLevel;
  if (_winScreen) _winScreen->SetActive(true);
}

void RaidUIManager::ShowLoseScreen() {
  ++_lose;
  if (_loseScreen) _loseScreen->SetActive(true);
}

void RaidUIManager::Bind(engine::Binder<RaidUIManager>& b) {
  b.Field("_winScreen", &RaidUIManager::_winScreen);
  b.Field("_loseScreen", &RaidUIManager::_loseScreen);
  b.Property("winShown", &RaidUIManager::winShown);
  b.Property("loseShown", &RaidUIManager::loseShown);
}
