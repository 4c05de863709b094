#pragma once
#include "engine/core/Component.h"

/// A HUD control that opens the scene's pause menu. Each HUD places its own (clear of the
/// resources panel and the stick); the menu itself is shared by every scene.
class PauseButton : public engine::Component {
 public:
  /// Opens the scene's pause menu; logs an error when the scene has none.
  void Press();

  static void Bind(engine::Binder<PauseButton>& b);

 protected:
  void Awake() override;
};
