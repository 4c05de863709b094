/*
 * Binds an enemy kind's speed, strength and levelling numbers to content keys. The quoted strings
 * are the content's spelling, so renaming a member must leave them alone.
 */
#include "Scripts/Configs/EnemyConfig.h"

#include "engine/content/Codec.h"

void EnemyConfig::Bind(engine::Binder<EnemyConfig>& b) {
  b.Field("movementSpeed", &EnemyConfig::movementSpeed);
  b.Field("startHp", &EnemyConfig::startHp);
  b.Field("hpStepPerLevel", &EnemyConfig::hpStepPerLevel);
  b.Field("startDamage", &EnemyConfig::startDamage);
  b.Field("damageStepPerLevel", &EnemyConfig::damageStepPerLevel);
  b.Field("levelsForLevelUp", &EnemyConfig::levelsForLevelUp);
  b.Field("maxLevel", &EnemyConfig::maxLevel);
}
