#include "Scripts/Buildings/IceProjectile.h"

#include <algorithm>

#include "Scripts/Raid/Enemy.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"

void IceProjectile::SlowEnemy(Enemy* enemy, float slowMultiplier, float duration, float speed) {
  _slowMultiplier = slowMultiplier;
  _duration = duration;
  StartRoutine("FollowCharacter", FollowCharacter(engine::Ref<Enemy>(enemy), speed));
}

void IceProjectile::Hit(Enemy& enemy) {
  // A shot never speeds an enemy up nor sends it backwards, whatever the level's numbers.
  enemy.Slow(std::clamp(_slowMultiplier, 0.0f, 1.0f), _duration);
  engine::Audio::PlayOneShot("freeze", 0.6f, 0.15f, enemy.transform().position());
}

void IceProjectile::Bind(engine::Binder<IceProjectile>& b) {
  b.Base<HomingProjectile>();
}
