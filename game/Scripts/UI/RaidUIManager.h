#pragma once
#include "engine/core/Component.h"

/// The raid screen's entry point. (The screens land with the raid interface work.)
class RaidUIManager : public engine::Component {
 public:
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
