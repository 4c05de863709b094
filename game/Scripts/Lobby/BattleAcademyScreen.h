#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine
class BattleAcademyButton;
class UpgradeButton;

/// The battle academy screen: the battle buildings in opening order, the selected one's
/// picture and evolution stars, and the purchase of its next level.
class BattleAcademyScreen : public engine::Component {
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

  /// Sorts the list by opening level and selects its first building.
  void Activate();
  /// Fills the screen for an available building; a locked one changes nothing.
  void SelectButton(BattleAcademyButton* selectedButton);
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
};
