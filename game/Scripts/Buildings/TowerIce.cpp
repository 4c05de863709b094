/*
 * Slows enemies in place of hurting them, with a strength and duration worked out from the tower's
 * level. Below stage 2 the base tower hands over targets from the front of its contact list; each
 * gets a projectile and moves to the back of that list, which decides who is shot next. At stage 2
 * no targets are used: a strip given the same two values is swept through the attack area.
 */
#include "Scripts/Buildings/TowerIce.h"

#include <algorithm>

#include "Scripts/Buildings/IcePath.h"
#include "Scripts/Buildings/IceProjectile.h"
#include "Scripts/Configs/TowerIceConfig.h"
#include "Scripts/Raid/Enemy.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Errors.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"

// The result multiplies speed, so a smaller value slows more. With slowPercent 30 and a step of 5,
// level 3 gives 1 - (0.30 + 0.05 * 2) = 0.6.
float TowerIce::slowMultiplier() const {
  const float steps = static_cast<float>(level() - 1);
  return 1.0f - (_towerIceConfig->slowPercent / 100.0f +
                 (_towerIceConfig->slowPercentStepPerLevel / 100.0f) * steps);
}

float TowerIce::slowDuration() const {
  return _towerIceConfig->slowDuration +
         _towerIceConfig->slowDurationStepPerLevel * static_cast<float>(level() - 1);
}

// The targets arrive as a separate list, so reordering _collideEnemies inside the loop does not
// disturb the iteration. With A, B, C, D in range and three targets, the list ends as D, A, B, C
// and the next attack starts with D.
void TowerIce::Attack(std::vector<engine::Ref<Enemy>> enemiesToAttack) {
  engine::Audio::PlayOneShot("ice_shot", 1.0f, 0.1f, transform().position());
  for (auto& enemy : enemiesToAttack) {
    engine::GameObject& shot = engine::Instantiate(*_iceProjectilePrefab, _projectilesSpawnPoint->position(),
                                                   engine::Quat::identity);
    auto* projectile = shot.GetComponent<IceProjectile>();
    if (!projectile) throw engine::MissingReferenceError("the ice shot template carries no IceProjectile");
    projectile->SlowEnemy(enemy.get(), slowMultiplier(), slowDuration(), _iceProjectileSpeed);
    // Shot enemies queue up behind the rest, so the tower works through everyone in range.
    auto it = std::find(_collideEnemies.begin(), _collideEnemies.end(), enemy);
    // The old entry goes before the new one is added: OnTriggerExit removes a single entry, so a
    // duplicate would stay behind after the enemy has left.
    if (it != _collideEnemies.end()) _collideEnemies.erase(it);
    _collideEnemies.push_back(enemy);
  }
}

void TowerIce::SpecialAttack() {
  engine::Audio::PlayOneShot("freeze", 1.0f, 0.0f, transform().position());
  engine::GameObject& strip = engine::Instantiate(*_icePathPrefab);
  auto* path = strip.GetComponent<IcePath>();
  if (!path) throw engine::MissingReferenceError("the ice path template carries no IcePath");
  // Both values are set before the strip starts to move, so the whole sweep works with the level
  // the tower had when it fired.
  path->slowMultiplier = slowMultiplier();
  path->duration = slowDuration();
  strip.transform().SetParent(&_attackArea->transform(), true);
  // Lined up with the area, which is stretched along its own axes: left at the world's
  // turn, the strip would be sheared by the stretch of a turned tower's area.
  strip.transform().SetLocalRotation(engine::Quat::identity);
  // Set after the parenting, because kSweepFrom is measured in the attack area's own space.
  strip.transform().SetLocalPosition(kSweepFrom);
  if (auto* particles = strip.GetComponent<engine::ParticleSystem>()) particles->Play();
  // The sweep is one local unit long, so the area's x scale sets the real distance: at scale 8 the
  // strip covers 8 units in half a second.
  engine::TweenLocalMove(strip.transform(), kSweepTo, kSweepTime);
}

void TowerIce::Validate() const {
  Tower::Validate();
  auto fail = [this](const char* field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_towerIceConfig) fail("_towerIceConfig", "no ice tower configuration is set");
  if (!_iceProjectilePrefab) fail("_iceProjectilePrefab", "no ice shot template is set");
  if (!_icePathPrefab) fail("_icePathPrefab", "no ice path template is set");
  if (!_projectilesSpawnPoint) fail("_projectilesSpawnPoint", "no spawn point is set");
  if (!_attackArea) fail("_attackArea", "the ice path needs an attack area");
}

void TowerIce::Bind(engine::Binder<TowerIce>& b) {
  b.Base<Tower>();
  b.Field("_towerIceConfig", &TowerIce::_towerIceConfig);
  b.Field("_iceProjectilePrefab", &TowerIce::_iceProjectilePrefab);
  b.Field("_icePathPrefab", &TowerIce::_icePathPrefab);
  b.Field("_projectilesSpawnPoint", &TowerIce::_projectilesSpawnPoint);
  b.Field("_iceProjectileSpeed", &TowerIce::_iceProjectileSpeed);
  b.Property("_slowMultiplier", &TowerIce::slowMultiplier);
  b.Property("_slowDuration", &TowerIce::slowDuration);
}
