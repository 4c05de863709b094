#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DebugMenu;

/// The on-screen face of the debug menu: a hidden opener that takes four quick taps, and the
/// menu's buttons, which forward to the scene's DebugMenu.
class UIDebugMenu : public engine::Component {
 public:
  /// One tap on the hidden opener; four in a row, each within two seconds of the last, open
  /// the menu.
  void OnButtonClick();
  /// Shows the menu panel.
  void OpenDebugMenu();
  /// Hides the menu panel again.
  void CloseDebugMenu();
  /// Forward to the scene's DebugMenu.
  void AddResources();
  void WinLevel();
  void Restart();

  int buttonClicks() const { return _buttonClicks; }

  static void Bind(engine::Binder<UIDebugMenu>& b);

 protected:
  void Start() override;

 private:
  DebugMenu& Menu();

  engine::Ref<engine::GameObject> _debugMenuScreen;
  engine::Ref<DebugMenu> _debugMenu;
  int _buttonClicks = 0;
  float _lastTap = 0.0f;  // game time of the last tap
};
