#pragma once
#include "engine/core/Component.h"

/// The raid's loss screen; its control goes back to the lobby without saving.
class LoseScreen : public engine::Component {
 public:
  /// Called once the screen's object is shown; nothing further to set up.
  void Activate();
  /// Back to the lobby; the record is left as it was before the raid.
  void LoadLobby();

  static void Bind(engine::Binder<LoseScreen>& b);
};
