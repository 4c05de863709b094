#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RaidManager;
class UICanvasGroup;
class CharacterResourcesManager;

/// The developer's shortcuts: F2 grants resources, F3 wins the raid (or enters the next level
/// from the lobby), F4 hides and shows the interface. Ships in every build; only a developer who
/// knows the keys or the hidden opener ever sees it.
class DebugMenu : public engine::Component {
 public:
  /// Adds 1000 of every resource to the character, stone first.
  void AddResources();
  /// In the lobby enters the next level the way the portal does; in a raid wins it with the
  /// raid's own tutorial and boss flags.
  void WinLevel();
  /// Loads the active scene again.
  void Restart();

  /// The transparency the next F4 applies.
  float uiAlpha() const { return _uiAlpha; }

  static void Bind(engine::Binder<DebugMenu>& b);

 protected:
  void Start() override;
  void Update() override;

 private:
  void DisableUI();

  engine::Ref<RaidManager> _raidManager;
  engine::Ref<UICanvasGroup> _canvasGroup;
  engine::Ref<CharacterResourcesManager> _characterResourcesManager;
  float _uiAlpha = 0.0f;
};
