#pragma once
#include "engine/core/Component.h"

/// What counts a raid's enemies by wave (the raid manager, which also spawns them): every
/// enemy reports its removal, killed or exploded, exactly once.
class EnemyTally : public engine::Component {
 public:
  /// An enemy of that wave has been removed.
  virtual void UpdateEnemiesInWavesCount(int waveNumber) = 0;
  /// One more enemy joins that wave after it was spawned (a boss's summons, its split).
  virtual void AddToWave(int waveNumber) = 0;
};
