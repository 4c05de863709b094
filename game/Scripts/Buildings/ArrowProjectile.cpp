/*
 * Starts the homing flight towards an enemy and deals the stored damage on arrival.
 */
#include "Scripts/Buildings/ArrowProjectile.h"

#include "Scripts/Raid/Enemy.h"
#include "engine/content/Codec.h"

void ArrowProjectile::AttackEnemy(Enemy* enemy, int damage, float speed) {
  // Kept in a field because Hit receives only the enemy.
  _damage = damage;
  StartRoutine("FollowCharacter", FollowCharacter(engine::Ref<Enemy>(enemy), speed));
}

void ArrowProjectile::Hit(Enemy& enemy) {
  enemy.TakeDamage(_damage);
}

void ArrowProjectile::Bind(engine::Binder<ArrowProjectile>& b) {
  b.Base<HomingProjectile>();
}
