#pragma once
#include "engine/content/Binder.h"
#include "engine/core/Object.h"

/// One of the character's tools: its damage and the prices of its upgrades.
class CharacterToolConfig : public engine::Object {
 public:
  /// Damage per hit at tool level 1.
  int startDamage = 0;
  /// Added per bought upgrade.
  int damagePerUpgrade = 0;
  /// Price of the first upgrade.
  int upgradeCost = 0;
  int upgradeCostStep = 0;
  /// Upgrades that can be bought; the highest tool level is one more.
  int maxUpgrades = 0;

  static void Bind(engine::Binder<CharacterToolConfig>& b);
};
