/*
 * Moves a shot frame by frame towards a point above a moving enemy and hands the effect to the
 * derived class through Hit. The derived class starts FollowCharacter as a routine, which then
 * owns the shot's end: it destroys the object on a hit or once the enemy is gone.
 */
#include "Scripts/Buildings/HomingProjectile.h"

#include <algorithm>
#include <cmath>

#include "Scripts/Raid/Enemy.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

engine::Routine HomingProjectile::FollowCharacter(engine::Ref<Enemy> enemy, float speed) {
  const engine::Vector3 up{0.0f, _aimHeight, 0.0f};
  engine::Vector3 aim = enemy ? enemy->transform().position() + up : transform().position();
  const float launchDistance = glm::length(transform().position() - aim);
  while (true) {
    if (!enemy) {
      engine::Destroy(gameObject());
      co_return;
    }
    if (glm::length(transform().position() - aim) <= kHitDistance) {
      if (_hitFx) {
        // Detached first, because a child would be destroyed along with the shot.
        _hitFx->transform().SetParent(nullptr, true);
        _hitFx->SetActive(true);
      }
      Hit(*enemy);
      engine::Destroy(gameObject());
      co_return;
    }
    aim = enemy->transform().position() + up;
    transform().LookAt(aim, engine::Vec3::up);
    transform().SetPosition(
        engine::Vec3::MoveTowards(transform().position(), aim, speed * engine::Time::deltaTime()));
    // An enemy missing or within no distance at launch would make this divide by zero. Of 20 units
    // at launch, 5 left means progress 0.75.
    if (launchDistance > 0.0f)
      ShowArc(1.0f - glm::length(transform().position() - aim) / launchDistance, launchDistance);
    co_await engine::NextFrame{};
  }
}

void HomingProjectile::ShowArc(float progress, float distance) {
  if (!_view || _arcRise <= 0.0f) return;
  const float p = std::clamp(progress, 0.0f, 1.0f);
  // With a rise of 0.25 over 20 units the top is 5: height 5 and no tilt at halfway, slope 1 (45
  // degrees) at launch.
  const float top = _arcRise * distance;
  // A parabola over the flight: height 4·top·p·(1 − p), slope 4·top·(1 − 2p) per distance.
  const float slope = 4.0f * top * (1.0f - 2.0f * p) / distance;
  _view->transform().SetLocalPosition({0.0f, 4.0f * top * p * (1.0f - p), 0.0f});
  _view->transform().SetLocalRotation(
      engine::Quat::Euler(-std::atan(slope) * engine::Mathf::Rad2Deg, 0.0f, 0.0f));
}

void HomingProjectile::Bind(engine::Binder<HomingProjectile>& b) {
  b.Field("_hitFx", &HomingProjectile::_hitFx);
  b.Field("_aimHeight", &HomingProjectile::_aimHeight);
  b.Field("_view", &HomingProjectile::_view);
  b.Field("_arcRise", &HomingProjectile::_arcRise);
}
