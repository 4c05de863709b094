#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HpBar;
class LoseScreen;
class WavesProgressView;
class WinScreen;

/// The raid screen's one entry point: the castle bar, the wave indicators and countdown, and
/// the win and loss screens.
class RaidUIManager : public engine::Component {
 public:
  engine::Ref<HpBar> _castleHpBar;
  engine::Ref<WavesProgressView> wavesProgress;
  /// On an object kept inactive until the win.
  engine::Ref<WinScreen> _winScreen;
  /// On an object kept inactive until the loss.
  engine::Ref<LoseScreen> _loseScreen;

  /// A full castle bar stands for hp.
  void SetupCastleHp(int hp);
  void CastleTakeDamage(int damage);
  void SetupWavesView(int wavesCount);
  void SetupWaveComplete();
  void SetupCurrentWave();
  /// Starts the countdown in the caption.
  void EnableWaveTimer(float time);
  /// Shows the win screen, then tells it whether a boss level was won.
  void ShowWinScreen(bool isBossLevel);
  void ShowLoseScreen();

  int winShown() const { return _win; }
  int loseShown() const { return _lose; }
  bool lastWinWasBoss() const { return _boss; }

  static void Bind(engine::Binder<RaidUIManager>& b);

 private:
  int _win = 0, _lose = 0;
  bool _boss = false;
};
