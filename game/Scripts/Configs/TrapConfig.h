#pragma once
#include "Scripts/Configs/TrapType.h"
#include "engine/content/Asset.h"
#include "engine/content/Binder.h"

/// One trap: its price, its charge and its damage per building level.
class TrapConfig : public engine::Asset {
 public:
  /// Resources paid to build the trap; divided by activationsCount it is the price of one
  /// activation.
  int cost = 0;
  TrapType trapType = TrapType::Activations;
  /// Activations of a full trap.
  int activationsCount = 0;
  /// Damage at building level 1.
  int damage = 0;
  int damageStepPerLevel = 0;
  /// Index of the trap's level in the record's battleBuildingsLevels.
  int numberInGameData = 0;

  /// Refuses an activationsCount below 1: the price of one activation divides by it.
  void Validate() const override;

  static void Bind(engine::Binder<TrapConfig>& b);
};
