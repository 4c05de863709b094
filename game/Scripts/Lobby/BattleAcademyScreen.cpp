/*
 * Lists the battle buildings in opening order, shows the chosen one and raises its level. Awake
 * gives each button this screen to report presses to and notes where the buttons were placed;
 * Activate sorts them, lays them into those places and picks the first. Every selection goes
 * through SelectButton, which fills the name, picture, stars and price. Upgrade writes the new
 * level to the save record and then selects the same building again to redraw it.
 */
#include "Scripts/Lobby/BattleAcademyScreen.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Lobby/BattleAcademyButton.h"
#include "Scripts/Lobby/UpgradeButton.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/UI/UiBurst.h"
#include "engine/content/Codec.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void BattleAcademyScreen::Awake() {
  for (auto& button : _buildingsButtons) {
    if (!button) continue;
    button->SetScreen(this);
    if (auto* rect = button->GetComponent<engine::RectTransform>())
      _slots.push_back(rect->anchoredPosition());
  }
  // A button without a RectTransform leaves fewer places than buttons. All places are then
  // dropped, because Activate pairs place i with button i.
  if (_slots.size() != _buildingsButtons.size()) _slots.clear();
  // Rows a few units apart still count as one row.
  constexpr float kRowTolerance = 1.0f;
  std::stable_sort(_slots.begin(), _slots.end(), [](engine::Vector2 a, engine::Vector2 b) {
    if (std::abs(a.y - b.y) > kRowTolerance) return a.y > b.y;
    return a.x < b.x;
  });
}

void BattleAcademyScreen::Activate() {
  // The stable sort keeps buttons with the same opening level in their present order, so reopening
  // the screen does not shuffle them.
  std::stable_sort(_buildingsButtons.begin(), _buildingsButtons.end(),
                   [](const engine::Ref<BattleAcademyButton>& a, const engine::Ref<BattleAcademyButton>& b) {
                     return a->config->castleLevelToOpen < b->config->castleLevelToOpen;
                   });
  for (size_t i = 0; i < _buildingsButtons.size(); ++i) {
    BattleAcademyButton& button = *_buildingsButtons[i];
    button.transform().SetSiblingIndex(static_cast<int>(i));
    // A layout group places its children by sibling order itself.
    const engine::Transform* parent = button.transform().parent();
    if (!_slots.empty() && !(parent && parent->gameObject().GetComponent<engine::LayoutGroup>()))
      button.GetComponent<engine::RectTransform>()->SetAnchoredPosition(_slots[i]);
  }
  SelectButton(*_buildingsButtons.at(0));
}

void BattleAcademyScreen::SelectButton(BattleAcademyButton& selectedButton) {
  if (selectedButton.isClosed) return;
  // UpdateView gives every button its plain look, so it must run before SetSelected or it would
  // wipe the new highlight.
  for (auto& button : _buildingsButtons) button->UpdateView();
  selectedButton.SetSelected();
  _currentBuildingsButton.Reset(&selectedButton);
  _buildingName->SetText(selectedButton.buildingName);

  for (auto& view : _buildingsViews) view->SetActive(false);
  // Starts at 1 because the first star stays lit for every building.
  for (size_t i = 1; i < _stars.size(); ++i) _stars[i]->SetActive(false);
  auto& views = selectedButton.buildingViews;
  views.at(0)->SetActive(true);

  const BattleBuildingConfig& config = *selectedButton.config;
  const int level = selectedButton.level();
  const auto& evolutions = config.evolutionLevels;
  // The two tests run in turn and expect rising thresholds. With evolutions at 5 and 10, level 7
  // shows picture 1 and star 1, while level 12 passes both and ends on picture 2 with stars 1 and
  // 2. With fewer than two thresholds the basic picture stays.
  if (evolutions.size() >= 2) {
    if (level >= evolutions[0]) {
      _stars.at(1)->SetActive(true);
      views.at(0)->SetActive(false);
      views.at(1)->SetActive(true);
    }
    if (level >= evolutions[1]) {
      _stars.at(2)->SetActive(true);
      views.at(1)->SetActive(false);
      views.at(2)->SetActive(true);
    }
  }

  if (selectedButton.IsMaxLevel()) {
    _upgradeButton->gameObject().SetActive(false);
  } else {
    _upgradeButton->gameObject().SetActive(true);
    // The price grows linearly from level 1: a base of 100 and a step of 50 ask 200 at level 3.
    _upgradeButton->UpdateCost(config.upgradeCost + config.upgradeCostStep * (level - 1));
  }
}

void BattleAcademyScreen::Upgrade() {
  BattleAcademyButton& button = *_currentBuildingsButton;
  // Taken by reference, so the assignment below changes the record itself.
  int& level = SaveLoadManager::Record().battleBuildingsLevels.at(
      static_cast<size_t>(button.config->numberInGameData));
  level = GameData::Bounds::battleBuildingsLevels.Add(level, 1);
  SelectButton(button);
  _upgradeFx->Play();
  if (_upgradeBurst) _upgradeBurst->Play();
}

void BattleAcademyScreen::Disable() {
  GameFlow::InScene().ActivateBattleAcademyScreen(false);
}

// The places and the current button are not bound, since Awake and SelectButton fill them at run
// time.
void BattleAcademyScreen::Bind(engine::Binder<BattleAcademyScreen>& b) {
  b.Field("_buildingsButtons", &BattleAcademyScreen::_buildingsButtons);
  b.Field("_buildingName", &BattleAcademyScreen::_buildingName);
  b.Field("_stars", &BattleAcademyScreen::_stars);
  b.Field("_buildingsViews", &BattleAcademyScreen::_buildingsViews);
  b.Field("_upgradeButton", &BattleAcademyScreen::_upgradeButton);
  b.Field("_upgradeFx", &BattleAcademyScreen::_upgradeFx);
  b.Field("_upgradeBurst", &BattleAcademyScreen::_upgradeBurst);
  b.Method("Activate", &BattleAcademyScreen::Activate);
  b.Method("Upgrade", &BattleAcademyScreen::Upgrade);
  b.Method("Disable", &BattleAcademyScreen::Disable);
}
