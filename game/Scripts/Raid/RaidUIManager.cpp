/*
 * Passes the raid's events on to the widgets that show them and counts the end screens. A widget
 * that is not set is skipped, while the win and loss counts still go up.
 */
#include "Scripts/Raid/RaidUIManager.h"

#include "Scripts/Raid/LoseScreen.h"
#include "Scripts/Raid/WinScreen.h"
#include "Scripts/UI/HpBar.h"
#include "Scripts/UI/WavesProgressView.h"
#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"

// Sets only the bar's starting value; later changes arrive through CastleTakeDamage as amounts,
// not as hit points left.
void RaidUIManager::SetupCastleHp(int hp) {
  if (_castleHpBar) _castleHpBar->startHp = static_cast<float>(hp);
}

void RaidUIManager::CastleTakeDamage(int damage) {
  if (_castleHpBar) _castleHpBar->TakeDamage(static_cast<float>(damage));
}

void RaidUIManager::SetupWavesView(int wavesCount) {
  if (wavesProgress) wavesProgress->SetupIndicators(wavesCount);
}

void RaidUIManager::SetupWaveComplete() {
  if (wavesProgress) wavesProgress->SetWaveIndicatorComplete();
}

void RaidUIManager::SetupCurrentWave() {
  if (wavesProgress) wavesProgress->SetWaveIndicatorCurrent();
}

void RaidUIManager::EnableWaveTimer(float time) {
  if (wavesProgress) wavesProgress->EnableWaveTimer(time);
}

void RaidUIManager::ShowWinScreen(bool isBossLevel) {
  // Counted before the screen is looked for, so winShown() and lastWinWasBoss() answer without
  // one.
  ++_win;
  _boss = isBossLevel;
  if (!_winScreen) return;
  _winScreen->gameObject().SetActive(true);
  _winScreen->Activate(isBossLevel);
}

void RaidUIManager::ShowLoseScreen() {
  ++_lose;
  if (!_loseScreen) return;
  // The object is kept inactive until now, so it is switched on before its screen is activated.
  _loseScreen->gameObject().SetActive(true);
  _loseScreen->Activate();
}

void RaidUIManager::Bind(engine::Binder<RaidUIManager>& b) {
  b.Field("_castleHpBar", &RaidUIManager::_castleHpBar);
  b.Field("wavesProgress", &RaidUIManager::wavesProgress);
  b.Field("_winScreen", &RaidUIManager::_winScreen);
  b.Field("_loseScreen", &RaidUIManager::_loseScreen);
  b.Property("winShown", &RaidUIManager::winShown);
  b.Property("loseShown", &RaidUIManager::loseShown);
}
