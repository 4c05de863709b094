#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class BattleBuildingConfig;
class Castle;
class HpBar;
class UiBurst;
class UpgradeButton;

/// The castle upgrade screen: the current level's lines and progress, the preview of the next
/// building a level-up opens, and the paid upgrade with its effects.
///
/// An upgrade is recorded in the same press that pays for it: the count (and, on the last
/// upgrade of a level, the level-up) goes into the record at once, and UpgradeCoroutine only
/// shows it. Closing the screen stops that routine, and quitting or pausing in the lobby saves
/// whatever the record holds, so neither may find the gold paid and the upgrade missing.
class CastleUpgradeScreen : public engine::Component {
 public:
  static constexpr int kNoReward = 10000;

  /// One castle picture per level.
  std::vector<engine::Ref<engine::GameObject>> _castleParts;
  engine::Ref<HpBar> _progressBar;
  engine::Ref<engine::Text> _hpText;
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::GameObject> _rewardCircle;
  engine::Ref<engine::Text> _rewardLevelText;
  engine::Ref<engine::Image> _rewardIcon;
  /// Glow shown while a level-up opens the previewed building.
  engine::Ref<engine::GameObject> _sunshines;
  engine::Ref<UpgradeButton> _upgradeButton;
  /// The buildings whose opening the preview announces.
  std::vector<engine::Ref<BattleBuildingConfig>> _buildingConfigs;
  engine::Ref<engine::ParticleSystem> _upgradeFx;
  /// Optional: the same moment drawn over the screen (particles draw under the interface).
  engine::Ref<UiBurst> _upgradeBurst;
  engine::Ref<engine::ParticleSystem> _levelUpFx;

  /// Fills every line of the screen from the record; runs at each opening and after each upgrade.
  void Activate();
  /// The upgrade button's event: records the paid upgrade and starts showing it.
  void Upgrade();
  /// The close control.
  void Disable();

  /// Castle level at which the previewed building opens, kNoReward when none does.
  int rewardCastleLevelNumber() const { return _rewardCastleLevelNumber; }
  /// True while UpgradeCoroutine is showing an upgrade.
  bool isUpgrading() const { return IsRoutineRunning("UpgradeCoroutine"); }

  static void Bind(engine::Binder<CastleUpgradeScreen>& b);

 protected:
  void Awake() override;

 private:
  void SetupReward();
  engine::Routine UpgradeCoroutine(bool levelUp, bool rewardUnlocked);

  engine::Ref<Castle> _castle;
  int _rewardCastleLevelNumber = kNoReward;
};
