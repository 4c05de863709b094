#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

/// The pause panel every gameplay scene shares: Resume, Settings and, in raids, Leave raid
/// (asked twice, since it gives the raid up as lost). While it is open the game is held paused
/// through the engine's one pause state, so the simulation, routines, tweens and the bot's
/// clock stand still under it; Escape opens and closes it on a desktop.
class PauseMenu : public engine::Component {
 public:
  /// The panel with Resume, Settings and Leave raid (inactive while closed).
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::GameObject> _settingsPanel;
  /// "Leave the raid?" with Leave and Stay.
  engine::Ref<engine::GameObject> _leaveConfirm;
  /// The Leave raid button of the panel, hidden in the lobby.
  engine::Ref<engine::GameObject> _leaveButton;

  /// The scene's pause menu, or nullptr when it has none.
  static PauseMenu* InScene();

  /// Pauses the game and shows the panel.
  void Open();
  /// Closes every part of the menu and lets the game go on.
  void Resume();
  /// Escape's step: back from settings or the question to the panel, from the panel to play,
  /// or from play into the panel.
  void Back();
  void OpenSettings();
  void CloseSettings();
  /// Shows the question before a raid is given up.
  void AskLeave();
  void CancelLeave();
  /// Gives the raid up: it counts as lost exactly as a raid whose castle fell (one finish
  /// event, no change to the save), and the game goes back to the lobby.
  void LeaveRaid();

  bool isOpen() const;
  /// True in a raid.
  static bool InRaid();
  /// True in a raid still being played, where the panel offers to leave.
  static bool CanLeave();

  void Validate() const override;
  static void Bind(engine::Binder<PauseMenu>& b);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowOnly(engine::GameObject* shown);
  engine::Event::Token _settingsToken = 0;
};
