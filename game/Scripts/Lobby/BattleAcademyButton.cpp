/*
 * Shows one battle building as closed, opened or selected, from its config and the save record.
 * UpdateView picks closed or opened by castle level; selection is a look laid over the opened one,
 * so the next UpdateView drops it. SelectOnScreen changes no look itself but hands this button to
 * its screen.
 */
#include "Scripts/Lobby/BattleAcademyButton.h"

#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/content/Codec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Read afresh on each call, so no copy here can go stale; at() throws when numberInGameData lies
// outside the stored levels.
int BattleAcademyButton::level() const {
  return SaveLoadManager::Record().battleBuildingsLevels.at(static_cast<size_t>(config->numberInGameData));
}

bool BattleAcademyButton::IsMaxLevel() const {
  return level() >= config->maxLevel;
}

void BattleAcademyButton::UpdateView() {
  // The opening level itself counts as open: with castleLevelToOpen 3, castle level 2 closes the
  // button and 3 opens it.
  if (SaveLoadManager::Record().castleLevel < config->castleLevelToOpen)
    SetClosed();
  else
    SetOpened();
}

void BattleAcademyButton::SetClosed() {
  _opened->SetActive(false);
  _closed->SetActive(true);
  _levelToOpen->SetText("<size=140%><sprite=\"SpritesSheet2\" index=0></size>LVL " +
                        std::to_string(config->castleLevelToOpen));
  _bg->color = _bgDefaultColor;
  isClosed = true;
}

void BattleAcademyButton::SetOpened() {
  _opened->SetActive(true);
  _closed->SetActive(false);
  _bg->color = _bgDefaultColor;
  _border->SetActive(false);
  _levelNumber->SetText(IsMaxLevel() ? std::string("MAX LVL") : "LVL " + std::to_string(level()));
  isClosed = false;
}

void BattleAcademyButton::SetSelected() {
  if (isClosed) return;
  // Must come first: it resets the background and hides the border, which would undo the two lines
  // below.
  SetOpened();
  _bg->color = _bgSelectedColor;
  _border->SetActive(true);
}

void BattleAcademyButton::SetScreen(Screen* screen) {
  _screen.Reset(screen);
}

void BattleAcademyButton::SelectOnScreen() {
  // A screen given through SetScreen wins over one found among the parents; with neither, nothing
  // happens.
  Screen* screen = _screen ? _screen.get() : GetComponentInParent<Screen>();
  if (screen) screen->SelectButton(*this);
}

void BattleAcademyButton::Bind(engine::Binder<BattleAcademyButton>& b) {
  b.Field("config", &BattleAcademyButton::config);
  b.Field("buildingName", &BattleAcademyButton::buildingName);
  b.Field("buildingViews", &BattleAcademyButton::buildingViews);
  b.Field("_opened", &BattleAcademyButton::_opened);
  b.Field("_border", &BattleAcademyButton::_border);
  b.Field("_bg", &BattleAcademyButton::_bg);
  b.Field("_levelNumber", &BattleAcademyButton::_levelNumber);
  b.Field("_closed", &BattleAcademyButton::_closed);
  b.Field("_levelToOpen", &BattleAcademyButton::_levelToOpen);
  b.Field("_bgDefaultColor", &BattleAcademyButton::_bgDefaultColor);
  b.Field("_bgSelectedColor", &BattleAcademyButton::_bgSelectedColor);
  b.Field("isClosed", &BattleAcademyButton::isClosed);
  b.Property("level", &BattleAcademyButton::level);
  b.Method("UpdateView", &BattleAcademyButton::UpdateView);
  b.Method("SetClosed", &BattleAcademyButton::SetClosed);
  b.Method("SetOpened", &BattleAcademyButton::SetOpened);
  b.Method("SetSelected", &BattleAcademyButton::SetSelected);
  b.Method("SelectOnScreen", &BattleAcademyButton::SelectOnScreen);
}
