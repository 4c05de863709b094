#include "Scripts/UI/RaidUIManager.h"

#include "engine/content/Codec.h"

void RaidUIManager::ShowWinScreen(bool isBossLevel) {
  ++_win;
  _boss = isBossLevel;
}
void RaidUIManager::ShowLoseScreen() {
  ++_lose;
}

void RaidUIManager::Bind(engine::Binder<RaidUIManager>& b) {
  b.Property("winShown", &RaidUIManager::winShown);
  b.Property("loseShown", &RaidUIManager::loseShown);
}
