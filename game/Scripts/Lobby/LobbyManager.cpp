/*
 * Starts the lobby, keeps crystals on offer and decides which building tutorial is due. Awake
 * subscribes to each crystal group and to the castle's level-up, and OnDestroy undoes this. After
 * a short delay LobbyStart shows one group and offers tutorials; from then on events drive the
 * work: an exhausted group leads to SelectNewPoint, and a level-up to ActivateTutorials.
 */
#include "Scripts/Lobby/LobbyManager.h"

#include <algorithm>
#include <stdexcept>

#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Gameplay/Resources/CrystalsPointLobby.h"
#include "Scripts/Lobby/TutorialLobby.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/core/Random.h"

void LobbyManager::Awake() {
  GameFlow* gm = GameFlow::Instance();
  if (!gm) throw engine::MissingReferenceError("no GameManager in the scene");
  _gameManager.Reset(gm);
  _crystalsPoints.clear();
  _claimTokens.clear();
  for (auto* group : gm->GetReferences<CrystalsPointLobby>()) {
    _crystalsPoints.emplace_back(group);
    // Tokens are added in step with the groups, so one index serves both lists when OnDestroy
    // removes the listeners. The callback holds a plain pointer to this manager and must not
    // outlive it.
    _claimTokens.push_back(group->allClaimedEvent.AddListener([this, group] { SelectNewPoint(group); }));
  }
  _levelUpToken = gm->castleLevelUpEvent.AddListener([this] { ActivateTutorials(); });
}

void LobbyManager::OnDestroy() {
  if (_gameManager) _gameManager->castleLevelUpEvent.RemoveListener(_levelUpToken);
  for (size_t i = 0; i < _crystalsPoints.size(); ++i)
    if (_crystalsPoints[i]) _crystalsPoints[i]->allClaimedEvent.RemoveListener(_claimTokens[i]);
}

void LobbyManager::Start() {
  engine::Audio::PlayMusic("music_lobby");
  StartRoutine("LobbyStart", LobbyStart());
}

engine::Routine LobbyManager::LobbyStart() {
  co_await engine::WaitSeconds{kStartDelay};
  // Hiding comes first, or it would also hide the group that SetCrystalsPoint brings up.
  for (auto& group : _crystalsPoints) group->gameObject().SetActive(false);
  SetCrystalsPoint();
  GameData& d = SaveLoadManager::Record();
  if (d.isFirstTimeInLobby) {
    d.isFirstTimeInLobby = false;
    _tutorialLobby->ActivateTutorial();
    SaveLoadManager::SaveGameData();
  }
  ActivateTutorials();
}

void LobbyManager::SetCrystalsPoint() {
  const int count = crystalsPointsCount();
  if (count == 0) return;
  GameData& d = SaveLoadManager::Record();
  const int drawn = engine::Random::Global().Range(0, count);
  int index = d.lastRandomResourcePointNumber;
  // A record written with more groups than this scene has is treated as no choice at all.
  if (index == kNoGroup || index < 0 || index >= count) {
    index = drawn;
    d.lastRandomResourcePointNumber = drawn;
  }
  CrystalsPointLobby& group = *_crystalsPoints[static_cast<size_t>(index)];
  group.gameObject().SetActive(true);
  group.Activate();
}

void LobbyManager::ActivateTutorials() {
  const GameData& d = SaveLoadManager::Record();
  const GlobalProgressionConfig& cfg = *_progressionConfig;
  if (d.castleLevel >= cfg.castleLevelToOpenBattleAcademy && !_battleAcademy->activeSelf()) {
    _tutorialLobby->ActivateBattleAcademyTutorial();
    // One tutorial per call: if both places are due, the tools wait for a later call, made once
    // the academy is active.
    return;
  }
  if (d.castleLevel >= cfg.castleLevelToOpenToolsUpgrade && !_toolsUpgrade->activeSelf())
    _tutorialLobby->ActivateToolsUpgradeTutorial();
}

void LobbyManager::SelectNewPoint(CrystalsPointLobby* crystalsPointLobby) {
  _pickedPoints.emplace_back(crystalsPointLobby);
  for (auto& group : _crystalsPoints) {
    if (!group) continue;
    const bool picked = std::find(_pickedPoints.begin(), _pickedPoints.end(), group) != _pickedPoints.end();
    if (picked) {
      group->gameObject().SetActive(false);
      continue;
    }
    // The first group in list order other than the exhausted one is chosen: of A, B and C, A leads
    // to B, and B leads back to A.
    StartRoutine("ShowCrystalsPoint", ShowCrystalsPoint(group));
    break;
  }
  // Emptied so that a group used up now can be chosen again later.
  _pickedPoints.clear();
}

engine::Routine LobbyManager::ShowCrystalsPoint(engine::Ref<CrystalsPointLobby> group) {
  co_await engine::WaitSeconds{_crystalsResetDealy};
  // The group may have been destroyed during the wait.
  if (!group) co_return;
  group->gameObject().SetActive(true);
  group->Activate();
}

void LobbyManager::Bind(engine::Binder<LobbyManager>& b) {
  b.Field("_crystalsResetDealy", &LobbyManager::_crystalsResetDealy);
  b.Field("_battleAcademy", &LobbyManager::_battleAcademy);
  b.Field("_toolsUpgrade", &LobbyManager::_toolsUpgrade);
  b.Field("_progressionConfig", &LobbyManager::_progressionConfig);
  b.Field("_tutorialLobby", &LobbyManager::_tutorialLobby);
  b.Property("_crystalsPoints", &LobbyManager::crystalsPoints);
  b.Method("ActivateTutorials", &LobbyManager::ActivateTutorials);
}
