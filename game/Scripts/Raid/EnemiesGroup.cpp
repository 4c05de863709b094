/*
 * Lets content set a group's enemy template and its count.
 */
#include "Scripts/Raid/EnemiesGroup.h"

#include "engine/content/Codec.h"

void EnemiesGroup::Bind(engine::Binder<EnemiesGroup>& b) {
  b.Field("enemy", &EnemiesGroup::enemy);
  b.Field("count", &EnemiesGroup::count);
}
