#include "Scripts/Lobby/UpgradeButton.h"

#include <string>

#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/content/Codec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

void UpgradeButton::Awake() {
  if (auto* gm = GameManager::Instance())
    _resourcesManager.Reset(gm->GetReference<CharacterResourcesManager>());
  if (_resourcesData) _resourceData = _resourcesData->GetResourceDataByType(_resourceType);
  if (_resourceData) _resourceNumber = _resourceData->resourceNumberInGameData;
}

int UpgradeButton::storedCount() const {
  return SaveLoadManager::GameData->resourcesCount.at(static_cast<size_t>(_resourceNumber));
}

void UpgradeButton::UpdateCost(int cost) {
  _upgradeCost = cost;
  _upgradeCostText->SetText(std::to_string(cost));
  SetEnabled(storedCount() >= cost);
}

void UpgradeButton::SetEnabled(bool enabled) {
  _button->SetInteractable(enabled);
  _buttonImage->sprite = enabled ? _enabledButtonSprite : _disabledButtonSprite;
  _costText->outlineColor = enabled ? _enabledTextOutlineColor : _disabledTextOutlineColor;
}

void UpgradeButton::Upgrade() {
  if (storedCount() < _upgradeCost) return;
  _resourcesManager->PayResource(_resourceType, _upgradeCost, nullptr);
  upgradeEvent.Invoke();
}

void UpgradeButton::Bind(engine::Binder<UpgradeButton>& b) {
  b.Field("upgradeEvent", &UpgradeButton::upgradeEvent);
  b.Field("_upgradeCostText", &UpgradeButton::_upgradeCostText);
  b.Field("_button", &UpgradeButton::_button);
  b.Field("_resourceType", &UpgradeButton::_resourceType);
  b.Field("_resourcesData", &UpgradeButton::_resourcesData);
  b.Field("_buttonImage", &UpgradeButton::_buttonImage);
  b.Field("_enabledButtonSprite", &UpgradeButton::_enabledButtonSprite);
  b.Field("_disabledButtonSprite", &UpgradeButton::_disabledButtonSprite);
  b.Field("_costText", &UpgradeButton::_costText);
  b.Field("_enabledTextOutlineColor", &UpgradeButton::_enabledTextOutlineColor);
  b.Field("_disabledTextOutlineColor", &UpgradeButton::_disabledTextOutlineColor);
  b.Property("upgradeCost", &UpgradeButton::upgradeCost);
  b.Property("resourceNumber", &UpgradeButton::resourceNumber);
  b.Method("Upgrade", &UpgradeButton::Upgrade);
  b.Method("UpdateCost", &UpgradeButton::UpdateCost);
  b.Method("SetEnabled", &UpgradeButton::SetEnabled);
}
