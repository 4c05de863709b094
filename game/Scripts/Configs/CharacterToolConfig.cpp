/*
 * Registers a tool's damage and upgrade prices with the binder, each start value followed by its
 * step, then the upgrade limit.
 */
#include "Scripts/Configs/CharacterToolConfig.h"

#include "engine/content/Codec.h"

void CharacterToolConfig::Bind(engine::Binder<CharacterToolConfig>& b) {
  b.Field("startDamage", &CharacterToolConfig::startDamage);
  b.Field("damagePerUpgrade", &CharacterToolConfig::damagePerUpgrade);
  b.Field("upgradeCost", &CharacterToolConfig::upgradeCost);
  b.Field("upgradeCostStep", &CharacterToolConfig::upgradeCostStep);
  b.Field("maxUpgrades", &CharacterToolConfig::maxUpgrades);
}
