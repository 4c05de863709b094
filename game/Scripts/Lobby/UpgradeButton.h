#pragma once
#include <optional>

#include "Scripts/Configs/ResourceData.h"
#include "Scripts/Configs/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine
class ResourcesData;
class CharacterResourcesManager;

/// The pay-and-upgrade button of the lobby screens: shows a price, looks enabled exactly when
/// the stored amount of its currency covers it, and on a press pays first and then raises
/// upgradeEvent, to which the screen's upgrade operation is attached in content.
class UpgradeButton : public engine::Component {
 public:
  /// Raised after a successful payment.
  engine::Event upgradeEvent;
  engine::Ref<engine::Text> _upgradeCostText;
  engine::Ref<engine::Button> _button;
  ResourceType _resourceType = ResourceType::Gold;
  engine::Ref<ResourcesData> _resourcesData;
  engine::Ref<engine::Image> _buttonImage;
  engine::Ref<engine::Sprite> _enabledButtonSprite;
  engine::Ref<engine::Sprite> _disabledButtonSprite;
  /// The label whose outline follows the enabled state.
  engine::Ref<engine::Text> _costText;
  engine::Color _enabledTextOutlineColor = engine::Color::Black();
  engine::Color _disabledTextOutlineColor = engine::Color::Black();

  /// Stores the price, shows it and enables the button when the stored amount covers it.
  void UpdateCost(int cost);
  /// Switches the press on or off together with the background and the outline color.
  void SetEnabled(bool enabled);
  /// The press: pays the price from the stored amount, then raises upgradeEvent; does nothing
  /// when the stored amount is short.
  void Upgrade();

  int upgradeCost() const { return _upgradeCost; }
  int resourceNumber() const { return _resourceNumber; }
  /// The record's stored amount of the currency.
  int storedCount() const;

  static void Bind(engine::Binder<UpgradeButton>& b);

 protected:
  void Awake() override;

 private:
  int _upgradeCost = 0;
  int _resourceNumber = 0;
  std::optional<ResourceData> _resourceData;
  engine::Ref<CharacterResourcesManager> _resourcesManager;
};
