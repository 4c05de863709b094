/*
 * Binds the shared tower keys through the base, then four archer keys. Without the Base call,
 * cost, endurance and cooldown would be left out.
 */
#include "Scripts/Configs/TowerArcherConfig.h"

#include "engine/content/Codec.h"

void TowerArcherConfig::Bind(engine::Binder<TowerArcherConfig>& b) {
  b.Base<TowerConfig>();
  b.Field("damage", &TowerArcherConfig::damage);
  b.Field("damageStepPerLevel", &TowerArcherConfig::damageStepPerLevel);
  b.Field("arrowsForAreaAttack", &TowerArcherConfig::arrowsForAreaAttack);
  b.Field("arrowsAoeSpeed", &TowerArcherConfig::arrowsAoeSpeed);
}
