#pragma once
#include <vector>

#include "Scripts/Lobby/ButtonScreen.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine
class BattleAcademyButton;
class UiBurst;
class UpgradeButton;

/// The battle academy screen: the battle buildings in opening order, the selected one's
/// picture and evolution stars, and the purchase of its next level.
class BattleAcademyScreen : public ButtonScreen<BattleAcademyButton> {
 public:
  /// The buildings; put in opening order at every opening.
  std::vector<engine::Ref<BattleAcademyButton>> _buildingsButtons;
  engine::Ref<engine::Text> _buildingName;
  /// Evolution stars: the first always shows, the second and third mark the evolutions.
  std::vector<engine::Ref<engine::GameObject>> _stars;
  /// Every building picture on the screen.
  std::vector<engine::Ref<engine::GameObject>> _buildingsViews;
  engine::Ref<UpgradeButton> _upgradeButton;
  engine::Ref<engine::ParticleSystem> _upgradeFx;
  /// Optional: the same moment drawn over the screen (particles draw under the interface).
  engine::Ref<UiBurst> _upgradeBurst;

  /// Sorts the list by opening level and selects its first building.
  void Activate();
  /// Fills the screen for an available building; a locked one changes nothing.
  void SelectButton(BattleAcademyButton& selectedButton) override;
  /// The upgrade button's event (the price is paid by then): the selected building gains a level.
  void Upgrade();
  /// The close control.
  void Disable();

  BattleAcademyButton* currentBuildingsButton() const { return _currentBuildingsButton.get(); }

  static void Bind(engine::Binder<BattleAcademyScreen>& b);

 protected:
  void Awake() override;

 private:
  engine::Ref<BattleAcademyButton> _currentBuildingsButton;
  /// The authored button places in reading order (top row first, left to right): the sorted
  /// list fills them in turn, since a grid of hand-placed buttons has no layout to follow the
  /// sibling order.
  std::vector<engine::Vector2> _slots;
};
