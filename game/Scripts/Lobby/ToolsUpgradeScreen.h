#pragma once
#include <vector>

#include "Scripts/Lobby/ButtonScreen.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine
class ToolsUpgradeButton;
class UiBurst;
class UpgradeButton;

/// The tools upgrade screen: pick one of the character's tools and buy its next level.
class ToolsUpgradeScreen : public ButtonScreen<ToolsUpgradeButton> {
 public:
  /// The selectable tools; the first is selected at every opening.
  std::vector<engine::Ref<ToolsUpgradeButton>> _toolsButtons;
  /// The tool pictures: pickaxe, axe, sickle.
  std::vector<engine::Ref<engine::GameObject>> _toolsView;
  engine::Ref<engine::Text> _toolName;
  engine::Ref<engine::Text> _toolLevel;
  engine::Ref<engine::Text> _toolDamage;
  engine::Ref<UpgradeButton> _upgradeButton;
  engine::Ref<engine::ParticleSystem> _upgradeFx;
  /// Optional: the same moment drawn over the screen (particles draw under the interface).
  engine::Ref<UiBurst> _upgradeBurst;

  /// Selects the first tool button.
  void Activate();
  /// Selects a tool and fills the screen with its name, picture, level, damage and price.
  void SelectButton(ToolsUpgradeButton& toolButton) override;
  /// The upgrade button's event (the price is paid by then): the selected tool gains a level.
  void UpgradeCurrentTool();
  /// The close control.
  void Disable();

  ToolsUpgradeButton* currentButton() const { return _currentButton.get(); }

  static void Bind(engine::Binder<ToolsUpgradeScreen>& b);

 protected:
  void Awake() override;

 private:
  engine::Ref<ToolsUpgradeButton> _currentButton;
};
