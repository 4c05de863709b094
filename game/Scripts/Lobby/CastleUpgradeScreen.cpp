/*
 * Shows the castle's level, progress and next unlock, and records and plays a paid upgrade.
 * Activate redraws everything from the castle and the record, ending with SetupReward, which finds
 * the next building to announce. Upgrade changes the record first and then starts
 * UpgradeCoroutine, which plays the effects and calls Activate to show the new state. The reward
 * level found by SetupReward is kept, because the next Upgrade compares it with the level being
 * reached.
 */
#include "Scripts/Lobby/CastleUpgradeScreen.h"

#include <string>

#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Lobby/UpgradeButton.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/UI/HpBar.h"
#include "Scripts/UI/UiBurst.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CastleUpgradeScreen::Awake() {
  _castle.Reset(GameFlow::InScene().GetReference<Castle>());
}

void CastleUpgradeScreen::Activate() {
  const Castle& castle = *_castle;
  const int level = castle.level();
  // Clears the glow of an earlier level-up, including one whose routine was stopped before it got
  // back here.
  _sunshines->SetActive(false);
  _upgradeButton->UpdateCost(castle.upgradeCost());

  for (auto& picture : _castleParts) picture->SetActive(false);
  if (!_castleParts.empty()) {
    // Level 1 uses picture 0. With five pictures, level 7 gives index 6, which is past the end, so
    // the last picture is shown.
    const size_t index = static_cast<size_t>(level - 1);
    (index < _castleParts.size() ? _castleParts[index] : _castleParts.back())->SetActive(true);
  }

  _progressBar->startHp = static_cast<float>(castle.upgradesToLevelUp());
  _progressBar->SetHp(-static_cast<float>(castle.upgradesCount()));
  _hpText->SetText("HEALTH: <color=#FFE60A>" + std::to_string(castle.maxHp()) + "</color>");

  if (level == castle.maxLevel()) {
    _levelText->SetText("MAX LEVEL");
    _upgradeButton->gameObject().SetActive(false);
  } else {
    _levelText->SetText("LEVEL " + std::to_string(level));
    _upgradeButton->gameObject().SetActive(true);
  }
  SetupReward();
}

void CastleUpgradeScreen::SetupReward() {
  const int level = _castle->level();
  BattleBuildingConfig* reward = nullptr;
  _rewardCastleLevelNumber = kNoReward;
  for (auto& config : _buildingConfigs) {
    const int opensAt = config->castleLevelToOpen;
    // Finds the lowest opening level above the castle's. At level 3 with buildings opening at 2, 5
    // and 4, it skips 2, takes 5 and then replaces it with 4. kNoReward is the starting limit, and
    // on a tie the first listed stays.
    if (opensAt > level && opensAt < _rewardCastleLevelNumber) {
      _rewardCastleLevelNumber = opensAt;
      reward = config.get();
    }
  }
  if (reward && reward->sprite) {
    _rewardIcon->sprite = reward->sprite;
    _rewardLevelText->SetText("UNLOCK AT\nLEVEL " + std::to_string(_rewardCastleLevelNumber));
  } else {
    // Nothing is left to announce, and the castle level never falls.
    _rewardCircle->SetActive(false);
  }
}

void CastleUpgradeScreen::Upgrade() {
  _upgradeButton->SetEnabled(false);
  auto& record = SaveLoadManager::Record();
  const int level = _castle->level();
  // These flags must be worked out before the record changes. If a level needs 3 upgrades and 2
  // are recorded, this one completes it; a preview for level 4 is unlocked when the castle leaves
  // level 3.
  const bool levelUp = record.castleUpgradesCount + 1 == _castle->upgradesToLevelUp();
  const bool rewardUnlocked = levelUp && _rewardCastleLevelNumber == level + 1;

  // The gold is already gone: record the upgrade now, not when the routine gets there.
  record.castleUpgradesCount = GameData::Bounds::castleUpgradesCount.Add(record.castleUpgradesCount, 1);
  if (levelUp) {
    // The level-up comes before SetLevel, which takes the hit points and model of whatever level
    // is current.
    GameFlow::InScene().CastleLevelUp();
    _castle->SetLevel();
  }
  // Ends a showing still in progress, so that two never write to the same texts.
  StopRoutine("UpgradeCoroutine");
  StartRoutine("UpgradeCoroutine", UpgradeCoroutine(levelUp, rewardUnlocked));
}

// The flags come in as arguments because the record already holds the new state by now and can no
// longer tell whether this upgrade raised the level.
engine::Routine CastleUpgradeScreen::UpgradeCoroutine(bool levelUp, bool rewardUnlocked) {
  _progressBar->TakeDamage(-1.0f);
  (levelUp ? _levelUpFx : _upgradeFx)->Play();
  engine::Audio::PlayOneShot(levelUp ? "zone_opened" : "building_built");
  if (_upgradeBurst) _upgradeBurst->Play();
  co_await engine::WaitSeconds{0.2f};
  if (levelUp) {
    _levelText->SetText("LEVEL UP");
    _rewardLevelText->SetText("");
    if (rewardUnlocked) _sunshines->SetActive(true);
    co_await engine::WaitSeconds{1.0f};
  }
  // Reached after 0.2 seconds for a plain upgrade and 1.2 for a level-up. The new level, price and
  // preview appear only here.
  Activate();
}

void CastleUpgradeScreen::Disable() {
  GameFlow::InScene().ActivateCastleUpgradeScreen(false);
}

void CastleUpgradeScreen::Bind(engine::Binder<CastleUpgradeScreen>& b) {
  b.Field("_castleParts", &CastleUpgradeScreen::_castleParts);
  b.Field("_progressBar", &CastleUpgradeScreen::_progressBar);
  b.Field("_hpText", &CastleUpgradeScreen::_hpText);
  b.Field("_levelText", &CastleUpgradeScreen::_levelText);
  b.Field("_rewardCircle", &CastleUpgradeScreen::_rewardCircle);
  b.Field("_rewardLevelText", &CastleUpgradeScreen::_rewardLevelText);
  b.Field("_rewardIcon", &CastleUpgradeScreen::_rewardIcon);
  b.Field("_sunshines", &CastleUpgradeScreen::_sunshines);
  b.Field("_upgradeButton", &CastleUpgradeScreen::_upgradeButton);
  b.Field("_buildingConfigs", &CastleUpgradeScreen::_buildingConfigs);
  b.Field("_upgradeFx", &CastleUpgradeScreen::_upgradeFx);
  b.Field("_upgradeBurst", &CastleUpgradeScreen::_upgradeBurst);
  b.Field("_levelUpFx", &CastleUpgradeScreen::_levelUpFx);
  b.Property("rewardCastleLevelNumber", &CastleUpgradeScreen::rewardCastleLevelNumber);
  b.Property("isUpgrading", &CastleUpgradeScreen::isUpgrading);
  b.Method("Activate", &CastleUpgradeScreen::Activate);
  b.Method("Upgrade", &CastleUpgradeScreen::Upgrade);
  b.Method("Disable", &CastleUpgradeScreen::Disable);
}
