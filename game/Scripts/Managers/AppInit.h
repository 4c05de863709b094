#pragma once
#include "engine/core/Component.h"

/// The start-up scene's component: loads the save, then opens the first gameplay scene.
class AppInit : public engine::Component {
 public:
  /// The scenes the start-up opens: the first tutorial level on a fresh record, else the lobby.
  static constexpr const char* kTutorialScene = "Tutor 1";
  static constexpr const char* kLobbyScene = "Lobby";

  static void Bind(engine::Binder<AppInit>& b);

 protected:
  void Awake() override;
  void Start() override;
};
