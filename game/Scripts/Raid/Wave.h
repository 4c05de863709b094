#pragma once
#include <vector>

#include "Scripts/Raid/EnemiesGroup.h"
#include "engine/content/Binder.h"

/// One wave of a raid: its groups are spawned in order, one enemy at a time.
struct Wave {
  /// Authored pacing hint; the wave timeline paces waves by the waves configuration instead.
  float delay = 0.0f;
  std::vector<EnemiesGroup> enemiesGroups;

  Wave() = default;
  Wave(float delay_, std::vector<EnemiesGroup> groups) : delay(delay_), enemiesGroups(std::move(groups)) {}

  /// Enemies of every group together.
  int EnemiesCount() const;

  static void Bind(engine::Binder<Wave>& b);
};
