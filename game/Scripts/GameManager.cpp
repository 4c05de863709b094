/*
 * Runs the level flow that the raid, the lobby and the debug shortcuts call into. Win and Lose
 * close a raid once through a shared pair of flags. Win also moves the saved record on and writes
 * it, and ChooseNextLevel later turns that record's numbers into a scene name for LoadNewLevel.
 * Start collects the scene's managers, which may be absent depending on the scene, so Win, Lose
 * and CharacterSetCanMove test for them first. Changes go to the one record behind
 * SaveLoadManager::Record() and last past the session once SaveGameData is called.
 */
#include "Scripts/GameManager.h"

#include <stdexcept>
#include <string>

#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "Scripts/Lobby/LobbyUIManager.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/PlayerSettings.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/Raid/RaidUIManager.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

using engine::Ref;

void GameManager::Awake() {
  Singleton::Awake();
  // The listener captures nothing, so it does not depend on this manager staying alive.
  engine::Button::SetClickListener([](const engine::Button&) { engine::Audio::PlayOneShot("button_tap"); });
  PlayerSettings::Current();  // the player's volumes, before the first sound
}

void GameManager::OnEnable() {
  // Loads only while there is no record, so a manager enabled in a later scene goes on with the
  // one in memory, unsaved changes included.
  if (!SaveLoadManager::HasRecord()) SaveLoadManager::LoadGameData();
}

void GameManager::Start() {
  _raidManager.Reset(GetReference<RaidManager>());
  _globalUIManager.Reset(GetReference<GlobalUIManager>());
  _raidUIManager.Reset(GetReference<RaidUIManager>());
  _lobbyUIManager.Reset(GetReference<LobbyUIManager>());
  _character.Reset(GetReference<Character>());
  // A scene with a raid or lobby interface must also have a GlobalUIManager with its resources
  // panel: both are used here without a test. With neither interface the panel is left as it is.
  if (_raidUIManager)
    _globalUIManager->resourcesPanel->SetActiveRaidResources();
  else if (_lobbyUIManager)
    _globalUIManager->resourcesPanel->SetActiveLobbyResources();
  InitResources();
}

GameManager* GameManager::Instance() {
  // Gives nullptr both when there is no flow and when the current one is some other kind of
  // GameFlow.
  return dynamic_cast<GameManager*>(GameFlow::Instance());
}

GameManager& GameManager::InScene() {
  if (GameManager* gm = Instance()) return *gm;
  throw engine::MissingReferenceError("no GameManager in the scene");
}

void GameManager::InitResources() {
  // Grouped by type, in this fixed order; Gold points are never initialised.
  static const ResourceType order[] = {ResourceType::Stone, ResourceType::Wood, ResourceType::Wheat,
                                       ResourceType::Crystal, ResourceType::Diamond};
  auto points = GetReferences<ResourcePoint>();
  for (ResourceType type : order) {
    std::vector<ResourcePoint*> group;
    for (auto* p : points)
      if (p->resourceType() == type) group.push_back(p);
    const size_t n = group.size();
    // Each point gets its rank as a share of its group: four stone points get 0.25, 0.5, 0.75 and
    // 1. The order within a group is that of GetReferences. An empty group skips the loop, so
    // nothing is divided by zero.
    for (size_t i = 0; i < n; ++i) group[i]->Init(static_cast<float>(i + 1) / static_cast<float>(n));
  }
}

void GameManager::Win(bool isTutorialLevel, bool isBossLevel) {
  // The first outcome stands. A second call, or a win after a loss, would otherwise send another
  // finish event and advance the level again.
  if (isLevelWin || isLevelLose) return;
  AnalyticsManager::SendFinishEvent("win");
  isLevelWin = true;
  CharacterSetCanMove(false);
  if (_globalUIManager && _globalUIManager->resourcesPanel)
    _globalUIManager->resourcesPanel->SetActiveLobbyResources();
  if (_raidUIManager) _raidUIManager->ShowWinScreen(_raidManager ? _raidManager->isBossLevel : isBossLevel);
  auto& d = SaveLoadManager::Record();
  // Progress on the finished level's points must not carry over to the next level, so it goes
  // before the save below.
  d.resourcesPointsPositions.clear();
  d.resourcesPointHitsTaken.clear();
  if (isTutorialLevel)
    d.tutorLevelNumber = GameData::Bounds::tutorLevelNumber.Add(d.tutorLevelNumber, 1);
  else
    d.levelNumber = GameData::Bounds::levelNumber.Add(d.levelNumber, 1);
  if (isBossLevel) d.currentBossIndex = d.NextBossIndex();
  d.lastRandomResourcePointNumber = -10;
  // Saved last, so the stored record already names the next level and boss even if the player
  // leaves from the win screen.
  SaveLoadManager::SaveGameData();
}

void GameManager::Lose() {
  if (isLevelWin || isLevelLose) return;
  AnalyticsManager::SendFinishEvent("lose");
  isLevelLose = true;
  CharacterSetCanMove(false);
  if (_raidUIManager) _raidUIManager->ShowLoseScreen();
}

void GameManager::LoadLobby(bool isWin) {
  if (isWin) SaveLoadManager::SaveGameData();
  // A lost raid is played again from the start: its points must stand whole for the retry. Kept
  // broken (their strikes go into the record at once, and points found broken never grow back),
  // every loss would leave the level poorer until nothing stood to buy a building with.
  else
    for (ResourcePoint* point : GetReferences<ResourcePoint>())
      if (point && point->_saveProgress) point->ForgetProgress();
  engine::SceneManager::LoadScene(levelsConfig->lobby);
}

void GameManager::ReshuffleBosses(std::vector<int>& order) {
  // Walks down from the last entry, swapping each with an earlier one. The draw has to exclude k
  // itself: j equal to k could leave a boss in its old place. Orders of zero or one entry pass
  // through unchanged.
  for (int k = static_cast<int>(order.size()) - 1; k >= 1; --k) {
    int j = engine::Random::Global().Range(0, k);
    std::swap(order[static_cast<size_t>(k)], order[static_cast<size_t>(j)]);
  }
}

std::string GameManager::ChooseNextLevel() {
  auto& d = SaveLoadManager::Record();
  const auto& cfg = *levelsConfig;
  const int T = static_cast<int>(cfg.tutorLevels.size());
  const int L = static_cast<int>(cfg.levels.size());
  // Level numbers count from 1, list indices from 0. With two tutorial levels, numbers 1 and 2
  // pick entries 0 and 1, and 3 goes on to the regular levels.
  if (d.tutorLevelNumber <= T) return cfg.tutorLevels[static_cast<size_t>(d.tutorLevelNumber - 1)];
  if (L == 0) throw std::runtime_error("the levels configuration lists no regular level");
  const int n = d.levelNumber;
  // The regular levels repeat in passes. With five levels and no finished pass, level 6 exceeds 5,
  // so the count becomes 1, the bosses are reshuffled and the index below is 6 - 5 - 1 = 0.
  // Calling again changes nothing, since 6 does not exceed 10.
  if (n > L * (d.gameFinishedCount + 1)) {
    d.gameFinishedCount = GameData::Bounds::gameFinishedCount.Add(d.gameFinishedCount, 1);
    ReshuffleBosses(d.bossesNumbers);
  }
  int i = n - d.gameFinishedCount * L - 1;
  // A count of finished passes that is off either way (ahead of the level number too, as a
  // hand-edited or older save can hold) is recomputed from the level number, which is kept.
  if (i >= L || i < 0) {
    // With five levels, level 12 and a count of 1, the index came out as 6. The count becomes 11 /
    // 5 = 2 and the index 12 - 10 - 1 = 1.
    d.gameFinishedCount = (n - 1) / L;
    i = n - d.gameFinishedCount * L - 1;
  }
  if (i < 0 || i >= L) throw std::out_of_range("levelNumber " + std::to_string(n) + " names no level");
  return cfg.levels[static_cast<size_t>(i)];
}

void GameManager::LoadNewLevel() {
  // This save comes before ChooseNextLevel, so a new pass count and boss order stay in memory
  // until a later save.
  SaveLoadManager::SaveGameData();
  engine::SceneManager::LoadScene(ChooseNextLevel());
}

void GameManager::CastleLevelUp() {
  auto& d = SaveLoadManager::Record();
  d.castleLevel = GameData::CastleLevelRange(SaveLoadManager::Limits()).Add(d.castleLevel, 1);
  d.castleUpgradesCount = 0;
  // Raised after the record has changed, so listeners that read it see the new level and a zero
  // upgrade count.
  castleLevelUpEvent.Invoke();
}

void GameManager::CharacterSetCanMove(bool canMove) {
  if (_character) _character->canMove = canMove;
  engine::VirtualJoystick* joystick = _globalUIManager ? _globalUIManager->virtualJoystick.get() : nullptr;
  if (joystick) joystick->gameObject().SetActive(canMove);
  if (!canMove) {
    // Clearing canMove does not itself end a movement under way or a held stick, so both are reset
    // here.
    if (_character) _character->Stop();
    if (joystick) joystick->Reset();
  }
}

void GameManager::ActivateToolUpgradeScreen(bool activate) {
  // This and the two methods below need the lobby's interface and do not test for it, so call them
  // in the lobby only. Closing a screen gives movement back.
  _lobbyUIManager->ActivateToolsUpgradeScreen(activate);
  CharacterSetCanMove(!activate);
}

void GameManager::ActivateCastleUpgradeScreen(bool activate) {
  _lobbyUIManager->ActivateCastleUpgradeScreen(activate);
  CharacterSetCanMove(!activate);
}

void GameManager::ActivateBattleAcademyScreen(bool activate) {
  _lobbyUIManager->ActivateBattleAcademyScreen(activate);
  CharacterSetCanMove(!activate);
}

void GameManager::SaveIfInLobby() {
  // The scene's name is compared exactly, so renaming the lobby scene means changing this text
  // too. In a raid, pausing or quitting writes nothing from here.
  if (engine::SceneManager::GetActiveScene().name() == "Lobby") SaveLoadManager::SaveGameData();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) SaveIfInLobby();
}

void GameManager::OnApplicationQuit() {
  SaveIfInLobby();
}

void GameManager::Bind(engine::Binder<GameManager>& b) {
  // The strings are the names content uses, so renaming a member in C++ must leave its string
  // alone or change the content with it.
  b.Field("isDontDestroyOnLoad", &GameManager::isDontDestroyOnLoad);
  b.Field("levelsConfig", &GameManager::levelsConfig);
  b.Field("castleLevelUpEvent", &GameManager::castleLevelUpEvent);
  b.Field("isLevelWin", &GameManager::isLevelWin);
  b.Field("isLevelLose", &GameManager::isLevelLose);
  b.Method("LoadNewLevel", &GameManager::LoadNewLevel);
  b.Method("LoadLobby", &GameManager::LoadLobby);
  b.Method("Lose", &GameManager::Lose);
  b.Method("CastleLevelUp", &GameManager::CastleLevelUp);
  b.Method("CharacterSetCanMove", &GameManager::CharacterSetCanMove);
  b.Method("ActivateToolUpgradeScreen", &GameManager::ActivateToolUpgradeScreen);
  b.Method("ActivateCastleUpgradeScreen", &GameManager::ActivateCastleUpgradeScreen);
  b.Method("ActivateBattleAcademyScreen", &GameManager::ActivateBattleAcademyScreen);
}
