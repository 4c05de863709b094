#pragma once
#include <optional>

#include "Scripts/Configs/ResourceData.h"
#include "Scripts/Configs/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class GameObject;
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
  /// A see-through press area over the button, shown while the price is not covered: a disabled
  /// button ignores presses, so this is what hears the player ask for what they cannot afford.
  engine::Ref<engine::GameObject> _notEnoughCatcher;
  /// The currency icon beside the price; it pulses when the player cannot afford the price.
  engine::Ref<engine::Image> _costIcon;
  /// Price color while the can't-afford feedback plays.
  engine::Color _notEnoughColor{0.92f, 0.18f, 0.15f, 1.0f};

  /// Stores the price, shows it and enables the button when the stored amount covers it.
  void UpdateCost(int cost);
  /// Switches the press on or off together with the background and the outline color.
  void SetEnabled(bool enabled);
  /// The press: pays the price from the stored amount, then raises upgradeEvent; does nothing
  /// when the stored amount is short.
  void Upgrade();
  /// Shows why a press did nothing: the price shakes and turns red, the currency icon pulses.
  /// Only when the price is not covered: a button off for another reason says nothing.
  void ShowNotEnough();
  bool showingNotEnough() const { return _showingNotEnough; }

  int upgradeCost() const { return _upgradeCost; }
  int resourceNumber() const { return _resourceNumber; }
  /// The record's stored amount of the currency.
  int storedCount() const;

  static void Bind(engine::Binder<UpgradeButton>& b);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine NotEnoughFeedback();
  void EndNotEnough();
  bool _showingNotEnough = false;
  engine::Vector3 _priceRest{0.0f};
  engine::Color _priceColor = engine::Color::White();
  int _upgradeCost = 0;
  int _resourceNumber = 0;
  std::optional<ResourceData> _resourceData;
  engine::Ref<CharacterResourcesManager> _resourcesManager;
};
