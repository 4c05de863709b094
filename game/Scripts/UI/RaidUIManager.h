#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The raid screen's entry point: shows the authored end-of-level panels. (The full screens land
/// with the raid interface work.)
class RaidUIManager : public engine::Component {
 public:
  /// Activates the win panel, if one is authored.
  void ShowWinScreen(bool isBossLevel);
  /// Activates the lose panel, if one is authored.
  void ShowLoseScreen();
  int winShown() const { return _win; }
  int loseShown() const { return _lose; }
  bool lastWinWasBoss() const { return _boss; }

  static void Bind(engine::Binder<RaidUIManager>& b);

 private:
  engine::Ref<engine::GameObject> _winScreen;
  engine::Ref<engine::GameObject> _loseScreen;
  int _win = 0, _lose = 0;
  bool _boss = false;
};
