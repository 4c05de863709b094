#pragma once
#include <vector>

#include "Scripts/Raid/EnemyTally.h"
#include "Scripts/Raid/Wave.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class PathCurve;
}
class BattleBuildingConfig;
class BossWavesConfig;
class CastleRaid;
class EnemiesSpawner;
class RaidUIManager;
class WavesConfig;

/// A raid level's wave timeline: which waves the level sends (authored, or generated once the
/// level list has been played through, plus a boss wave every fifth level), the countdown
/// before each wave, the enemies cloned one by one at the spawn point, and the win once every
/// enemy of every wave is gone while the castle stands.
class RaidManager : public EnemyTally {
 public:
  std::vector<Wave> _waves;
  /// Boss waves by boss number (the record's bossesNumbers hold 0 to 5). Left empty, they are
  /// taken from _bossesWavesConfig when the raid manager wakes.
  std::vector<Wave> _bossesWaves;
  engine::Ref<BossWavesConfig> _bossesWavesConfig;
  /// Kinds the generated waves draw from.
  std::vector<engine::Ref<engine::Template>> _enemiesPrefabs;
  std::vector<engine::Ref<BattleBuildingConfig>> _trapsConfigs;
  std::vector<engine::Ref<BattleBuildingConfig>> _towersConfigs;
  std::vector<engine::Ref<BattleBuildingConfig>> _unitsTentsConfigs;
  /// Left empty, the class defaults of the waves configuration apply.
  engine::Ref<WavesConfig> _wavesConfig;
  bool _isTutorialLevel = false;
  /// The first tutorial level's script starts the waves itself.
  bool _isFirstTutorialLevel = false;
  float _delayBetweenSpawns = 0.8f;
  /// A boss wave was added to this level.
  bool isBossLevel = false;

  /// A tutorial level advances the tutorial count instead of the level number when won.
  bool isTutorailLevel() const { return _isTutorialLevel; }
  bool isTutorialLevel() const { return _isTutorialLevel; }

  /// Starts the wave timeline as a routine of the raid manager (for content and scripts).
  void StartWaves();
  /// The wave timeline: countdown, spawn, and the next wave by the waves configuration's mode.
  engine::Routine InitWaves();
  /// Clones the current wave's enemies at the spawn point, one every _delayBetweenSpawns.
  engine::Routine SpawnEnemies();
  /// An enemy of that wave has been removed (killed or exploded); may complete the wave and
  /// win the level.
  void UpdateEnemiesInWavesCount(int waveNumber) override;
  void AddToWave(int waveNumber) override;

  const std::vector<int>& enemiesInWavesCount() const { return _enemiesInWavesCount; }
  int currentWaveNumber() const { return _currentWaveNumber; }
  /// Seconds left in the countdown to the next wave while it runs; negative otherwise.
  double secondsToNextWave() const;
  /// Where the waves walk in from.
  const EnemiesSpawner* enemiesSpawner() const { return _enemiesSpawner.get(); }
  /// True while the countdown before wave currentWaveNumber() runs.
  bool countingDown() const { return _countingDown; }
  int wavesCount() const { return static_cast<int>(_waves.size()); }
  /// The waves configuration in use (the authored one or the defaults).
  const WavesConfig& wavesConfig() const;

  void Validate() const override;

  static void Bind(engine::Binder<RaidManager>& b);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void AddBoss();
  void GenerateRandomWaves();
  Wave CreateRandomEnemiesWave();
  EnemiesGroup CreateRandomEnemiesGroup(engine::Ref<engine::Template> enemy, int count);
  void SetupEnemiesInWavesCount();
  /// Fills the building zones with the battle buildings the castle level has opened.
  void SetupBuildings();
  engine::Routine Countdown();

  engine::Ref<EnemiesSpawner> _enemiesSpawner;
  int _currentWaveNumber = 0;
  bool _countingDown = false;
  engine::Ref<RaidUIManager> _raidUiManager;
  std::vector<int> _enemiesInWavesCount;
  engine::Ref<engine::PathCurve> _pathCurve;
  engine::Ref<CastleRaid> _castleRaid;
  double _nextWaveAt = -1.0;
};
