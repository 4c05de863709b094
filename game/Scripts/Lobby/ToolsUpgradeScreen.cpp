/*
 * Shows one selected tool at a time and sells its next level. SelectButton is the single point
 * that redraws everything: opening calls it with the first button, a press arrives through the
 * button's SelectOnScreen, and an upgrade calls it again for the same tool. Awake must have given
 * the buttons this screen for their presses to find it directly. Closing goes through GameFlow,
 * which owns the switch for this screen.
 */
#include "Scripts/Lobby/ToolsUpgradeScreen.h"

#include <string>

#include "Scripts/Configs/CharacterToolConfig.h"
#include "Scripts/Gameplay/Character/CharacterTool.h"
#include "Scripts/Lobby/ToolsUpgradeButton.h"
#include "Scripts/Lobby/UpgradeButton.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/UI/UiBurst.h"
#include "engine/content/Codec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"

void ToolsUpgradeScreen::Awake() {
  for (auto& button : _toolsButtons)
    if (button) button->SetScreen(this);
}

void ToolsUpgradeScreen::Activate() {
  // at() throws std::out_of_range when the list is empty, so the screen needs at least one button.
  SelectButton(*_toolsButtons.at(0));
}

void ToolsUpgradeScreen::SelectButton(ToolsUpgradeButton& toolButton) {
  _currentButton.Reset(&toolButton);
  for (auto& button : _toolsButtons) button->SetSelected(button.get() == &toolButton);

  CharacterTool& tool = *toolButton.characterTool;
  const CharacterToolConfig& config = *tool.config;
  const int level = tool.level();
  // Level 1 pays the base price and each level after it adds one step: with a base of 100 and a
  // step of 50, level 3 costs 100 + 50 * 2 = 200.
  _upgradeButton->UpdateCost(config.upgradeCost + config.upgradeCostStep * (level - 1));

  // The picture index follows the order of _toolsView, which differs from the order of the cases
  // here; reordering that list in content means changing these numbers.
  size_t picture = 0;
  switch (toolButton.toolType()) {
    case CharacterToolType::Axe:
      _toolName->SetText("AXE");
      picture = 1;
      break;
    case CharacterToolType::Sickle:
      _toolName->SetText("SICKLE");
      picture = 2;
      break;
    case CharacterToolType::Pickaxe:
      _toolName->SetText("PICKAXE");
      picture = 0;
      break;
  }
  for (size_t i = 0; i < _toolsView.size(); ++i) _toolsView[i]->SetActive(i == picture);

  // Levels count from 1, so maxUpgrades of 5 allows five purchases and ends at level 6. The button
  // is shown again in the other branch because the tool selected before may have hidden it.
  if (level == config.maxUpgrades + 1) {
    _toolLevel->SetText("MAX LEVEL");
    _upgradeButton->gameObject().SetActive(false);
  } else {
    _toolLevel->SetText("LEVEL " + std::to_string(level));
    _upgradeButton->gameObject().SetActive(true);
  }
  _toolDamage->SetText("DAMAGE: <color=#FFE60A>" + std::to_string(tool.damage()) + "</color>");
}

void ToolsUpgradeScreen::UpgradeCurrentTool() {
  _currentButton->characterTool->Upgrade();
  _upgradeFx->Play();
  if (_upgradeBurst) _upgradeBurst->Play();
  // Selecting the same button again rereads the level, so price, damage and the maximum-level look
  // match the upgrade just made.
  SelectButton(*_currentButton);
}

void ToolsUpgradeScreen::Disable() {
  GameFlow::InScene().ActivateToolUpgradeScreen(false);
}

void ToolsUpgradeScreen::Bind(engine::Binder<ToolsUpgradeScreen>& b) {
  b.Field("_toolsButtons", &ToolsUpgradeScreen::_toolsButtons);
  b.Field("_toolsView", &ToolsUpgradeScreen::_toolsView);
  b.Field("_toolName", &ToolsUpgradeScreen::_toolName);
  b.Field("_toolLevel", &ToolsUpgradeScreen::_toolLevel);
  b.Field("_toolDamage", &ToolsUpgradeScreen::_toolDamage);
  b.Field("_upgradeButton", &ToolsUpgradeScreen::_upgradeButton);
  b.Field("_upgradeFx", &ToolsUpgradeScreen::_upgradeFx);
  b.Field("_upgradeBurst", &ToolsUpgradeScreen::_upgradeBurst);
  b.Method("Activate", &ToolsUpgradeScreen::Activate);
  b.Method("UpgradeCurrentTool", &ToolsUpgradeScreen::UpgradeCurrentTool);
  b.Method("Disable", &ToolsUpgradeScreen::Disable);
}
