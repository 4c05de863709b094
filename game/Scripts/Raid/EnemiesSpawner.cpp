/*
 * Binds nothing, because RaidManager reads only this object's position.
 */
#include "Scripts/Raid/EnemiesSpawner.h"

#include "engine/content/Codec.h"

void EnemiesSpawner::Bind(engine::Binder<EnemiesSpawner>&) {}
