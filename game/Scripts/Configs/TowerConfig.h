#pragma once
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// What every shooting tower shares: its price, endurance and rate of fire.
class TowerConfig : public engine::Object {
 public:
  /// Resources paid into the tower's zone to build or restore it.
  int cost = 5;
  /// Endurance of a freshly built or refilled tower.
  int endurance = 5;
  /// Added to the endurance after every attack (so negative).
  int enduranceStepPerShot = -1;
  /// Seconds between two attacks.
  float shootCooldown = 2.0f;
  /// Index of the tower's level in the record's battleBuildingsLevels.
  int numberInGameData = 0;

  static void Bind(engine::Binder<TowerConfig>& b);
};
