#pragma once
#include "engine/core/Component.h"

/// A lobby upgrade screen. (Its content lands with the lobby work.)
class ToolsUpgradeScreen : public engine::Component {
 public:
  /// Called each time the screen is opened.
  void Activate();
  int activations() const { return _activations; }

  static void Bind(engine::Binder<ToolsUpgradeScreen>& b);

 private:
  int _activations = 0;
};
