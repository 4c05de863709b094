#pragma once
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// One units tent: its prices, the size of a batch and its units' strength per building level.
class UnitsTentConfig : public engine::Object {
 public:
  /// Resources paid to build the tent.
  int buildingCost = 0;
  /// Resources that, paid in, spawn a new batch of units.
  int additionalUnitsCost = 0;
  /// Units per batch.
  int unitsCount = 0;
  /// Unit hit points at building level 1.
  int unitsHp = 0;
  int hpStepPerLevel = 0;
  /// Unit damage at building level 1.
  int unitsDamage = 0;
  int unitsDamagePerLevel = 0;
  /// Index of the tent's level in the record's battleBuildingsLevels; the tent is the last
  /// of the six buildings, hence 5.
  int numberInGameData = 5;
  float unitsMovementSpeed = 0.0f;

  static void Bind(engine::Binder<UnitsTentConfig>& b);
};
