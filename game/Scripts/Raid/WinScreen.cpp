/*
 * Runs the end of a won raid, from crediting the rewards to loading the lobby. Activate adds the
 * rewards ahead of their display, hands the amounts to the movers and schedules the confetti.
 * MoveResourcesAndLoad then starts both flights and the lobby timer. Each flight's callback
 * reveals its reward, and the timer and both callbacks all end in LoadLobbyWhenReady, so whichever
 * comes last loads the lobby. The flags make each of these steps happen once.
 */
#include "Scripts/Raid/WinScreen.h"

#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Configs/ResourceType.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/UI/ResourcesMover.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

namespace {
constexpr int kWinBuzzMs = 120;
}  // namespace

void WinScreen::Awake() {
  if (GameFlow* gm = GameFlow::Instance())
    _characterResourcesManager.Reset(gm->GetReference<CharacterResourcesManager>());
}

int WinScreen::goldReward() const {
  return _config->goldForWinCount;
}

int WinScreen::diamondsReward() const {
  return _isBossLevel ? _config->diamondsForBossWinCount : _config->diamondsForWinCount;
}

void WinScreen::Activate(bool isBossLevel) {
  // Stored first because diamondsReward picks its amount by this flag, both for the credit and for
  // the mover below.
  _isBossLevel = isBossLevel;
  // Credited before the win is saved: a game closed on this screen keeps what it shows.
  if (_characterResourcesManager) {
    _characterResourcesManager->AddResourceAhead(ResourceType::Gold, goldReward());
    _characterResourcesManager->AddResourceAhead(ResourceType::Diamond, diamondsReward());
  }
  engine::Audio::PlayMusic("", 0.5f);
  engine::Audio::PlayOneShot("win");
  engine::Audio::Vibrate(kWinBuzzMs);
  if (_goldMover) _goldMover->SetResourcesCount(goldReward());
  if (_diamondsMover) _diamondsMover->SetResourcesCount(diamondsReward());
  CallLater("ActivateConfetti", kConfettiDelay, [this] { ActivateConfetti(); });
}

void WinScreen::ActivateConfetti() {
  for (auto& c : _confetti)
    if (c) c->SetActive(true);
}

void WinScreen::Fly(const engine::Ref<ResourcesMover>& mover, void (WinScreen::*callback)()) {
  // Without a mover that can fly, the reward is added at once rather than lost.
  if (mover && mover->gameObject().activeInHierarchy())
    mover->Move([this, callback] { (this->*callback)(); });
  else
    (this->*callback)();
}

void WinScreen::MoveResourcesAndLoad() {
  if (_collecting) return;
  _collecting = true;
  Fly(_goldMover, &WinScreen::GoldMoveCallback);
  Fly(_diamondsMover, &WinScreen::DiamondsMoveCallback);
  CallLater("LoadLobby", kLobbyDelay, [this] {
    _lobbyDue = true;
    LoadLobbyWhenReady();
  });
}

void WinScreen::GoldMoveCallback() {
  if (_goldAdded) return;
  // Set even when there is no resources manager to reveal the gold, since the lobby waits for this
  // flag.
  _goldAdded = true;
  if (_characterResourcesManager)
    _characterResourcesManager->RevealResource(ResourceType::Gold, goldReward());
  LoadLobbyWhenReady();
}

void WinScreen::DiamondsMoveCallback() {
  if (_diamondsAdded) return;
  _diamondsAdded = true;
  if (_characterResourcesManager)
    _characterResourcesManager->RevealResource(ResourceType::Diamond, diamondsReward());
  LoadLobbyWhenReady();
}

// With flights of 1.2 s and 2.5 s, the timer at 2 s finds the diamonds still missing and the lobby
// loads at 2.5 s. If both land sooner, it loads at 2 s.
void WinScreen::LoadLobbyWhenReady() {
  // A flight longer than the lobby's delay would otherwise lose its reward with the scene.
  if (_lobbyDue && _goldAdded && _diamondsAdded) LoadLobby();
}

void WinScreen::LoadLobby() {
  if (_lobbyLoaded) return;
  _lobbyLoaded = true;
  GameFlow::Instance()->LoadLobby(true);
}

void WinScreen::Validate() const {
  // goldReward and diamondsReward read the configuration without a check, so a screen lacking it
  // is rejected here.
  if (!_config)
    throw engine::ContentError(gameObject().path() +
                               ": _config: the global progression configuration is not set");
}

void WinScreen::Bind(engine::Binder<WinScreen>& b) {
  b.Field("_goldMover", &WinScreen::_goldMover);
  b.Field("_diamondsMover", &WinScreen::_diamondsMover);
  b.Field("_config", &WinScreen::_config);
  b.Field("_confetti", &WinScreen::_confetti);
  b.Property("isBossLevel", &WinScreen::isBossLevel);
  b.Method("MoveResourcesAndLoad", &WinScreen::MoveResourcesAndLoad);
}
