/*
 * Ties one entry of a tool list to the character's tool of the same type and paints its selected
 * or default look. Awake finds the tool, and the listing screen hands itself over through
 * SetScreen. A press goes to that screen's SelectButton, which in turn calls SetSelected on its
 * buttons, so the look follows the screen's choice and not the press itself.
 */
#include "Scripts/Lobby/ToolsUpgradeButton.h"

#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterTool.h"
#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void ToolsUpgradeButton::Awake() {
  Character* character = GameFlow::InScene().GetReference<Character>();
  if (!character) return;
  // The first tool of the matching type wins. With no character or no match, characterTool stays
  // as it was, empty unless set elsewhere.
  for (auto& tool : character->characterTools()) {
    if (tool && tool->toolType == _toolType) {
      characterTool = tool;
      break;
    }
  }
}

void ToolsUpgradeButton::SetSelected(bool isSelected) {
  _border->color = isSelected ? _borderSelectedColor : _borderDefaultColor;
  _bg->color = isSelected ? _bgSelectedColor : _bgDefaultColor;
  // Unlike the colors, the two scales are constants that Bind does not expose, so they change only
  // in code.
  transform().SetLocalScale(isSelected ? _selectedScale : _defaultScale);
  _toolIcon->color = isSelected ? _toolIconSelectedColor : _toolIconDefaultColor;
}

void ToolsUpgradeButton::SetScreen(Screen* screen) {
  _screen.Reset(screen);
}

void ToolsUpgradeButton::SelectOnScreen() {
  // Without a screen set by SetScreen, the button looks for one among its parents; if there is
  // none either, the press does nothing.
  Screen* screen = _screen ? _screen.get() : GetComponentInParent<Screen>();
  if (screen) screen->SelectButton(*this);
}

void ToolsUpgradeButton::Bind(engine::Binder<ToolsUpgradeButton>& b) {
  b.Field("_toolType", &ToolsUpgradeButton::_toolType);
  b.Field("_border", &ToolsUpgradeButton::_border);
  b.Field("_bg", &ToolsUpgradeButton::_bg);
  b.Field("_toolIcon", &ToolsUpgradeButton::_toolIcon);
  b.Field("_borderDefaultColor", &ToolsUpgradeButton::_borderDefaultColor);
  b.Field("_borderSelectedColor", &ToolsUpgradeButton::_borderSelectedColor);
  b.Field("_bgDefaultColor", &ToolsUpgradeButton::_bgDefaultColor);
  b.Field("_bgSelectedColor", &ToolsUpgradeButton::_bgSelectedColor);
  b.Field("_toolIconDefaultColor", &ToolsUpgradeButton::_toolIconDefaultColor);
  b.Field("_toolIconSelectedColor", &ToolsUpgradeButton::_toolIconSelectedColor);
  b.Property("toolType", &ToolsUpgradeButton::toolType);
  b.Method("SetSelected", &ToolsUpgradeButton::SetSelected);
  b.Method("SelectOnScreen", &ToolsUpgradeButton::SelectOnScreen);
}
