/*
 * Compares a price with the saved amount of one currency and either sells or shows why it cannot.
 * A screen sets the price through UpdateCost, which also sets the enabled look; a press on Upgrade
 * checks the amount again, pays, and raises upgradeEvent. When the amount is short, ShowNotEnough
 * records the resting look of the price and starts a routine that shakes it, and EndNotEnough puts
 * that look back, whether the routine runs out, restarts or the component is disabled.
 */
#include "Scripts/Lobby/UpgradeButton.h"

#include <cmath>
#include <string>

#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UpgradeButton::Awake() {
  if (auto* gm = GameFlow::Instance()) _resourcesManager.Reset(gm->GetReference<CharacterResourcesManager>());
  if (_resourcesData) _resourceData = _resourcesData->GetResourceDataByType(_resourceType);
  // The index into the record's resourcesCount comes from the resource data; if that is not found,
  // it stays 0 and storedCount reads the first entry.
  if (_resourceData) _resourceNumber = _resourceData->resourceNumberInGameData;
}

int UpgradeButton::storedCount() const {
  return SaveLoadManager::Record().resourcesCount.at(static_cast<size_t>(_resourceNumber));
}

void UpgradeButton::UpdateCost(int cost) {
  _upgradeCost = cost;
  _upgradeCostText->SetText(std::to_string(cost));
  // An amount equal to the price is enough: with 200 stored, a price of 200 enables the button and
  // 201 does not.
  SetEnabled(storedCount() >= cost);
}

void UpgradeButton::SetEnabled(bool enabled) {
  _button->SetInteractable(enabled);
  // Off while a screen plays its upgrade is not off for want of the price: the catcher would
  // answer those presses with a false "not enough".
  if (_notEnoughCatcher) _notEnoughCatcher->SetActive(!enabled && storedCount() < _upgradeCost);
  _buttonImage->sprite = enabled ? _enabledButtonSprite : _disabledButtonSprite;
  _costText->outlineColor = enabled ? _enabledTextOutlineColor : _disabledTextOutlineColor;
}

void UpgradeButton::Upgrade() {
  // The amount is read afresh, since the enabled look dates from the last UpdateCost or SetEnabled
  // and the stored amount may have changed since.
  if (storedCount() < _upgradeCost) {
    ShowNotEnough();
    return;
  }
  // Payment comes before the event because a listener may call UpdateCost with the next level's
  // price, and _upgradeCost would then no longer be the price that was shown.
  _resourcesManager->PayResource(_resourceType, _upgradeCost, nullptr);
  upgradeEvent.Invoke();
}

namespace {
const char* const kNotEnoughRoutine = "NotEnoughFeedback";
constexpr float kShakeTime = 0.45f;
constexpr float kShakeAmplitude = 14.0f;  // canvas units
constexpr float kShakeCycles = 4.0f;
constexpr float kPulseScale = 1.35f;
}  // namespace

void UpgradeButton::ShowNotEnough() {
  if (!isActiveAndEnabled() || storedCount() >= _upgradeCost) return;
  // A shake still running is ended first; otherwise the lines below would record its displaced
  // position and warning color as the resting look.
  EndNotEnough();
  _priceRest = _upgradeCostText->transform().localPosition();
  _priceColor = _upgradeCostText->color;
  _showingNotEnough = true;
  StartRoutine(kNotEnoughRoutine, NotEnoughFeedback());
}

engine::Routine UpgradeButton::NotEnoughFeedback() {
  _upgradeCostText->color = _notEnoughColor;
  for (float t = 0.0f; t < kShakeTime; t += engine::Time::deltaTime()) {
    // k is the share of the shake already played, from 0 up to but not including 1, so motion
    // depends on elapsed time and not on the frame rate.
    const float k = t / kShakeTime;
    // A shake that dies out, and two pulses of the icon over the same time.
    const float dx = kShakeAmplitude * (1.0f - k) * std::sin(k * kShakeCycles * 6.2831853f);
    // The offset is added to the saved rest position, not to the current one, so it does not build
    // up. At k = 1/16 the sine is at its first peak and dx is 14 * 0.9375 = 13.125.
    _upgradeCostText->transform().SetLocalPosition(_priceRest + engine::Vector3{dx, 0.0f, 0.0f});
    if (_costIcon) {
      // The absolute value turns one full sine wave into two swellings: the scale peaks at 1.35
      // for k = 0.25 and 0.75 and is back at 1 for k = 0.5.
      const float pulse = 1.0f + (kPulseScale - 1.0f) * std::abs(std::sin(k * 2.0f * 3.14159265f));
      _costIcon->transform().SetLocalScale(engine::Vector3{pulse, pulse, 1.0f});
    }
    co_await engine::NextFrame{};
  }
  EndNotEnough();
}

void UpgradeButton::EndNotEnough() {
  // Without a running shake the saved look may never have been recorded, and restoring it would
  // move the price to the zero position and paint it white.
  if (!_showingNotEnough) return;
  StopRoutine(kNotEnoughRoutine);
  _showingNotEnough = false;
  _upgradeCostText->transform().SetLocalPosition(_priceRest);
  _upgradeCostText->color = _priceColor;
  // The icon's scale is not saved like the price's look; both the pulse and this reset take 1 as
  // its resting size.
  if (_costIcon) _costIcon->transform().SetLocalScale(engine::Vector3{1.0f});
}

void UpgradeButton::OnDisable() {
  // A screen closed mid-shake must not keep a red, displaced price for the next opening.
  EndNotEnough();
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
  b.Field("_notEnoughCatcher", &UpgradeButton::_notEnoughCatcher);
  b.Field("_costIcon", &UpgradeButton::_costIcon);
  b.Field("_notEnoughColor", &UpgradeButton::_notEnoughColor);
  b.Property("showingNotEnough", &UpgradeButton::showingNotEnough);
  b.Method("Upgrade", &UpgradeButton::Upgrade);
  b.Method("ShowNotEnough", &UpgradeButton::ShowNotEnough);
  b.Method("UpdateCost", &UpgradeButton::UpdateCost);
  b.Method("SetEnabled", &UpgradeButton::SetEnabled);
}
