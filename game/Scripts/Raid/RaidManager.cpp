/*
 * Settles the level's wave list, then plays it out in routines that count down, spawn and move on.
 * `_enemiesInWavesCount` ties the two sides together: it runs parallel to `_waves`, is filled once
 * the list is final, falls as enemies are removed, and tells the routine when a wave is cleared.
 * The win is decided where that counter falls, not in the routine. Start therefore has to finish
 * the list before it sizes the wave view, fills the counters and starts the timeline.
 */
#include "Scripts/Raid/RaidManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Configs/WavesConfig.h"
#include "Scripts/Managers/AnalyticsManager.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/Raid/BossWavesConfig.h"
#include "Scripts/Raid/BuildingPlacement.h"
#include "Scripts/Raid/BuildingZone.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/EnemiesSpawner.h"
#include "Scripts/Raid/Enemy.h"
#include "Scripts/Raid/RaidUIManager.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/PathCurve.h"

namespace {
// A level number divisible by this gets a boss: 10 does, 12 leaves a remainder of 2 and does not.
constexpr int kBossLevelEvery = 5;
}  // namespace

// The boss waves are filled in before the GameFlow test, so they are there even when the lookups
// are skipped. Waves listed on the component win over those of the configuration.
void RaidManager::Awake() {
  if (_bossesWaves.empty() && _bossesWavesConfig) _bossesWaves = _bossesWavesConfig->waves;
  GameFlow* gm = GameFlow::Instance();
  if (!gm) return;
  _enemiesSpawner.Reset(gm->GetReference<EnemiesSpawner>());
  _raidUiManager.Reset(gm->GetReference<RaidUIManager>());
  _pathCurve.Reset(gm->GetReference<engine::PathCurve>());
  _castleRaid.Reset(gm->GetReference<CastleRaid>());
}

// The order matters: the list is generated, then the boss is added, and only then are the view and
// the counters sized from it. A wave added later would have no counter.
void RaidManager::Start() {
  AnalyticsManager::SendStartEvent();
  engine::Audio::PlayMusic("music_raid");
  engine::Audio::SetMusicLayer("");
  if (!_isTutorialLevel) {
    const GameData& d = SaveLoadManager::Record();
    const bool generated = d.gameFinishedCount > 0;
    if (generated) {
      _waves.clear();
      GenerateRandomWaves();
    }
    if (d.levelNumber % kBossLevelEvery == 0) {
      // Set ahead of the call because AddBoss takes it back when it finds no wave to add.
      isBossLevel = true;
      // In a generated level the boss's wave takes the place of the last drawn one, so a boss
      // level asks more than its scene's other levels by a boss, not by a whole extra wave.
      if (generated && _waves.size() > 1) _waves.pop_back();
      AddBoss();
    }
  }
  SetupBuildings();
  if (_raidUiManager) _raidUiManager->SetupWavesView(wavesCount());
  SetupEnemiesInWavesCount();
  // On the first tutorial level the list and the counters are ready at this point, but the
  // timeline waits until TutorialLevel calls StartWaves.
  if (!_isFirstTutorialLevel) StartWaves();
}

// The defaults are built on the first call and live until the program ends, so callers may hold
// the returned reference across a routine's pauses.
const WavesConfig& RaidManager::wavesConfig() const {
  static const WavesConfig defaults;
  return _wavesConfig ? *_wavesConfig : defaults;
}

// The upper end of Range is exclusive, hence the + 1: a wavesCount of (3, 5) draws 3, 4 or 5
// waves.
void RaidManager::GenerateRandomWaves() {
  const WavesConfig& cfg = wavesConfig();
  const int count = engine::Random::Global().Range(cfg.wavesCount.x, cfg.wavesCount.y + 1);
  for (int i = 0; i < count; ++i) _waves.push_back(CreateRandomEnemiesWave());
}

Wave RaidManager::CreateRandomEnemiesWave() {
  const WavesConfig& cfg = wavesConfig();
  engine::Random& random = engine::Random::Global();
  // The draws stay in this order (groups, total, then one kind per group) so a seed gives
  // the same waves.
  const int groups = random.Range(1, 4);
  // With a total of 10 and 3 groups, each group gets ceil(3.33) = 4, so the wave holds 12 enemies.
  const int total = random.Range(cfg.enemiesInWaveCount.x, cfg.enemiesInWaveCount.y + 1);
  // Every group gets the rounded-up share, so a wave may hold a few more than drawn.
  const int perGroup = static_cast<int>(std::ceil(static_cast<float>(total) / static_cast<float>(groups)));
  if (_enemiesPrefabs.empty())
    throw std::logic_error(gameObject().path() + ": _enemiesPrefabs: no enemy kinds to generate waves from");
  std::vector<EnemiesGroup> list;
  for (int g = 0; g < groups; ++g) {
    // Kinds are drawn independently, so two groups of one wave may be of the same kind.
    const int kind = random.Range(0, static_cast<int>(_enemiesPrefabs.size()));
    list.push_back(CreateRandomEnemiesGroup(_enemiesPrefabs[static_cast<size_t>(kind)], perGroup));
  }
  return Wave(cfg.delayBetweenWaves, std::move(list));
}

EnemiesGroup RaidManager::CreateRandomEnemiesGroup(engine::Ref<engine::Template> enemy, int count) {
  return EnemiesGroup(std::move(enemy), count);
}

// Works on the record itself: an index past the end of the boss order is written back as 0. An
// empty order also passes through that reset and is caught by the next test. On failure the level
// goes on without a boss wave.
void RaidManager::AddBoss() {
  GameData& d = SaveLoadManager::Record();
  if (d.currentBossIndex >= static_cast<int>(d.bossesNumbers.size())) d.currentBossIndex = 0;
  if (d.bossesNumbers.empty() || d.currentBossIndex < 0) {
    engine::Debug::LogError(gameObject().path() + ": the record holds no boss order; no boss wave added");
    isBossLevel = false;
    return;
  }
  // Two lookups: the index picks a place in the record's order, and the number found there picks
  // the wave. With an index of 2 and an order of 3, 0, 5 the wave is `_bossesWaves[5]`.
  const int boss = d.bossesNumbers[static_cast<size_t>(d.currentBossIndex)];
  if (boss < 0 || boss >= static_cast<int>(_bossesWaves.size())) {
    engine::Debug::LogError(gameObject().path() + ": _bossesWaves: no boss wave for boss number " +
                            std::to_string(boss));
    isBossLevel = false;
    return;
  }
  _waves.push_back(_bossesWaves[static_cast<size_t>(boss)]);
}

// Counts the whole wave up front, including enemies not yet spawned. The clearing test and the win
// test both rely on that.
void RaidManager::SetupEnemiesInWavesCount() {
  _enemiesInWavesCount.assign(_waves.size(), 0);
  for (size_t i = 0; i < _waves.size(); ++i) _enemiesInWavesCount[i] = _waves[i].EnemiesCount();
}

// Draws from the same global generator as the waves and after them, so moving this call ahead of
// the generation would change both for a given seed.
void RaidManager::SetupBuildings() {
  auto* gm = GameFlow::Instance();
  if (!gm || !SaveLoadManager::HasRecord()) return;
  BuildingPlacement::Place(gm->GetReferences<BuildingZone>(), _trapsConfigs, _towersConfigs,
                           _unitsTentsConfigs, _pathCurve.get(), SaveLoadManager::Record().castleLevel,
                           engine::Random::Global());
}

void RaidManager::StartWaves() {
  StartRoutine("InitWaves", InitWaves());
}

// Shared by both wave modes. `_nextWaveAt` holds the time the wait should end, and a negative
// value stands for no countdown, which is how secondsToNextWave() tells the two apart.
engine::Routine RaidManager::Countdown() {
  const float delay = wavesConfig().delayBetweenWaves;
  if (_raidUiManager) _raidUiManager->EnableWaveTimer(delay);
  _countingDown = true;
  _nextWaveAt = static_cast<double>(engine::Time::time()) + static_cast<double>(delay);
  co_await engine::WaitSeconds{delay};
  _countingDown = false;
  _nextWaveAt = -1.0;
}

// The end time can pass shortly before the routine resumes. With an end at 12.0 and a clock at
// 12.02 this gives 0, since a negative result would mean that no countdown runs.
double RaidManager::secondsToNextWave() const {
  return _nextWaveAt < 0.0 ? -1.0 : std::max(0.0, _nextWaveAt - static_cast<double>(engine::Time::time()));
}

// `_currentWaveNumber` moves on only after a wave is spawned (LastOne) or cleared (otherwise), so
// SpawnEnemies and the wait both find the right wave under it. Without waves it ends before any
// countdown.
engine::Routine RaidManager::InitWaves() {
  const int n = wavesCount();
  if (n == 0) co_return;
  if (wavesConfig().wavesInitType == WavesInitType::LastOne) {
    // Waves follow each other as soon as the previous one has spawned; the current-wave look
    // is never set in this mode.
    while (_currentWaveNumber < n) {
      co_await Countdown();
      co_await SpawnEnemies();
      ++_currentWaveNumber;
    }
    co_return;
  }
  co_await Countdown();
  for (;;) {
    // Started beside this routine instead of awaited, so the wait below watches the counter while
    // enemies are still coming. Since the counter includes the unspawned ones, killing the first
    // enemies early does not pass for a cleared wave.
    StartRoutine("SpawnEnemies", SpawnEnemies());
    if (_raidUiManager) _raidUiManager->SetupCurrentWave();
    co_await engine::WaitUntil{
        [this] { return _enemiesInWavesCount[static_cast<size_t>(_currentWaveNumber)] <= 0; }};
    ++_currentWaveNumber;
    // Leaving before another countdown keeps the timer from running after the last wave and the
    // wait from indexing past the counters.
    if (_currentWaveNumber == n) co_return;
    co_await Countdown();
  }
}

// The wave's number and contents are copied into the routine, so `group` stays valid across the
// pauses whatever happens to `_waves` or the current number.
engine::Routine RaidManager::SpawnEnemies() {
  const int waveNumber = _currentWaveNumber;
  const Wave wave = _waves[static_cast<size_t>(waveNumber)];
  engine::Audio::PlayOneShot("wave_horn");
  // Pauses fall between clones, also across groups, but not after the last. Groups of 2 and 3 at a
  // delay of 0.8 spawn at about 0, 0.8, 1.6, 2.4 and 3.2 seconds.
  for (size_t g = 0; g < wave.enemiesGroups.size(); ++g) {
    const EnemiesGroup& group = wave.enemiesGroups[g];
    for (int i = 0; i < group.count; ++i) {
      engine::GameObject& clone =
          engine::Instantiate(*group.enemy, _enemiesSpawner->transform().position(), engine::Quat::identity);
      Enemy* enemy = clone.GetComponent<Enemy>();
      if (!enemy)
        throw engine::MissingReferenceError(gameObject().path() + ": the template '" + group.enemy->name() +
                                            "' has no Enemy on its root");
      // Each enemy is given the index of its own wave, because in LastOne mode enemies of several
      // waves can be on the field together.
      enemy->Move(true, waveNumber);
      if (i + 1 < group.count) co_await engine::WaitSeconds{_delayBetweenSpawns};
    }
    // A group of no enemies still adds this one pause.
    if (g + 1 < wave.enemiesGroups.size()) co_await engine::WaitSeconds{_delayBetweenSpawns};
  }
}

// Lowers the wave's counter and, at zero, marks a wave complete and looks for the win. All
// counters are scanned because waves can be cleared out of order: with 0, 2, 0 left the raid goes
// on. Waves still to come hold their full count, so they block the win too.
void RaidManager::UpdateEnemiesInWavesCount(int waveNumber) {
  if (waveNumber < 0 || waveNumber >= static_cast<int>(_enemiesInWavesCount.size()))
    throw std::out_of_range(gameObject().path() + ": no wave " + std::to_string(waveNumber));
  int& left = _enemiesInWavesCount[static_cast<size_t>(waveNumber)];
  --left;
  if (left > 0) return;
  if (_raidUiManager) _raidUiManager->SetupWaveComplete();
  for (int c : _enemiesInWavesCount)
    if (c >= 1) return;
  // A castle that is missing or out of hit points means no win, even with the field empty.
  if (_castleRaid && _castleRaid->hp() > 0) GameFlow::Instance()->Win(_isTutorialLevel, isBossLevel);
}

// Keeps a wave open for an enemy that was not in its list. Call it before the wave's last enemy is
// removed: once the counter reaches zero, the wave is marked complete and the win may already have
// been given.
void RaidManager::AddToWave(int waveNumber) {
  if (waveNumber < 0 || waveNumber >= static_cast<int>(_enemiesInWavesCount.size()))
    throw std::out_of_range(gameObject().path() + ": no wave " + std::to_string(waveNumber));
  ++_enemiesInWavesCount[static_cast<size_t>(waveNumber)];
}

// Throws at the first problem found, naming the object and the indexed field.
void RaidManager::Validate() const {
  auto fail = [this](const std::string& field, const std::string& problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  auto checkWaves = [&](const std::vector<Wave>& waves, const std::string& field) {
    for (size_t w = 0; w < waves.size(); ++w) {
      const std::string at = field + "[" + std::to_string(w) + "]";
      if (waves[w].EnemiesCount() <= 0) fail(at, "a wave without enemies can never be cleared");
      for (size_t g = 0; g < waves[w].enemiesGroups.size(); ++g) {
        const EnemiesGroup& group = waves[w].enemiesGroups[g];
        const std::string gat = at + ".enemiesGroups[" + std::to_string(g) + "]";
        // Checked per group because the sum can hide it: counts of 5 and -2 add up to 3 and pass
        // the test above. A group of 0 needs no template, as the spawn loop never reaches it.
        if (group.count < 0) fail(gat + ".count", "must not be negative");
        if (group.count > 0 && !group.enemy) fail(gat + ".enemy", "no enemy template is set");
      }
    }
  };
  // Generated waves replace the authored ones only from the second pass on, and a boss wave
  // comes every fifth level: until then a raid without waves would wait for ever.
  if (_waves.empty()) fail("_waves", "lists no wave, so the raid can never be won");
  checkWaves(_waves, "_waves");
  checkWaves(_bossesWaves, "_bossesWaves");
  // Checked even when `_bossesWaves` is filled and Awake would not use the configuration.
  if (_bossesWavesConfig) checkWaves(_bossesWavesConfig->waves, "_bossesWavesConfig.waves");
  for (size_t i = 0; i < _enemiesPrefabs.size(); ++i)
    if (!_enemiesPrefabs[i]) fail("_enemiesPrefabs[" + std::to_string(i) + "]", "no enemy template is set");
  if (_delayBetweenSpawns < 0.0f) fail("_delayBetweenSpawns", "must not be negative");
}

void RaidManager::Bind(engine::Binder<RaidManager>& b) {
  b.Field("_waves", &RaidManager::_waves);
  b.Field("_bossesWaves", &RaidManager::_bossesWaves);
  b.Field("_bossesWavesConfig", &RaidManager::_bossesWavesConfig);
  b.Field("_enemiesPrefabs", &RaidManager::_enemiesPrefabs);
  b.Field("_trapsConfigs", &RaidManager::_trapsConfigs);
  b.Field("_towersConfigs", &RaidManager::_towersConfigs);
  b.Field("_unitsTentsConfigs", &RaidManager::_unitsTentsConfigs);
  b.Field("_wavesConfig", &RaidManager::_wavesConfig);
  b.Field("_isTutorialLevel", &RaidManager::_isTutorialLevel);
  b.Field("_isFirstTutorialLevel", &RaidManager::_isFirstTutorialLevel);
  b.Field("_delayBetweenSpawns", &RaidManager::_delayBetweenSpawns);
  // Start only raises this for boss levels, so on other levels a value set through this field
  // stands and is passed on to the win.
  b.Field("isBossLevel", &RaidManager::isBossLevel);
  b.Property("currentWaveNumber", &RaidManager::currentWaveNumber);
  b.Property("enemiesInWavesCount", &RaidManager::enemiesInWavesCount);
  b.Method("StartWaves", &RaidManager::StartWaves);
}
