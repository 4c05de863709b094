/*
 * Totals a wave's enemies by summing its group counts on each call, giving 0 without groups.
 */
#include "Scripts/Raid/Wave.h"

#include "engine/content/Codec.h"

int Wave::EnemiesCount() const {
  int n = 0;
  for (const EnemiesGroup& g : enemiesGroups) n += g.count;
  return n;
}

void Wave::Bind(engine::Binder<Wave>& b) {
  b.Field("delay", &Wave::delay);
  b.Field("enemiesGroups", &Wave::enemiesGroups);
}
