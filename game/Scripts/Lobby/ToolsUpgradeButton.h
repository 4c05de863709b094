#pragma once
#include "Scripts/Configs/CharacterToolType.h"
#include "Scripts/Lobby/ButtonScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
}
class CharacterTool;

/// One selectable tool on the tools upgrade screen, bound to the character's tool of its type.
class ToolsUpgradeButton : public engine::Component {
 public:
  using Screen = ButtonScreen<ToolsUpgradeButton>;

  CharacterToolType _toolType = CharacterToolType::Axe;
  engine::Ref<engine::Image> _border;
  engine::Ref<engine::Image> _bg;
  engine::Ref<engine::Image> _toolIcon;
  engine::Color _borderDefaultColor = engine::Color::White();
  engine::Color _borderSelectedColor = engine::Color::White();
  engine::Color _bgDefaultColor = engine::Color::White();
  engine::Color _bgSelectedColor = engine::Color::White();
  engine::Color _toolIconDefaultColor = engine::Color::White();
  engine::Color _toolIconSelectedColor = engine::Color::White();
  /// The character's tool of this type, found at creation.
  engine::Ref<CharacterTool> characterTool;

  CharacterToolType toolType() const { return _toolType; }
  /// Colors and scale of the selected or the default look.
  void SetSelected(bool isSelected);
  /// The button's press: selects this tool on the screen that lists it.
  void SelectOnScreen();

  /// Called by the screen that lists this button, so a press knows where to go.
  void SetScreen(Screen* screen);

  static void Bind(engine::Binder<ToolsUpgradeButton>& b);

 protected:
  void Awake() override;

 private:
  const engine::Vector3 _selectedScale{0.45f, 0.45f, 0.45f};
  const engine::Vector3 _defaultScale{0.4f, 0.4f, 0.4f};
  engine::Ref<Screen> _screen;
};
