#include "Scripts/Buildings/HomingProjectile.h"

#include "Scripts/Raid/Enemy.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

engine::Routine HomingProjectile::FollowCharacter(engine::Ref<Enemy> enemy, float speed) {
  const engine::Vector3 up{0.0f, _aimHeight, 0.0f};
  engine::Vector3 aim = enemy ? enemy->transform().position() + up : transform().position();
  while (true) {
    if (!enemy) {
      engine::Destroy(gameObject());
      co_return;
    }
    if (glm::length(transform().position() - aim) <= kHitDistance) {
      if (_hitFx) {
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
    co_await engine::NextFrame{};
  }
}

void HomingProjectile::Bind(engine::Binder<HomingProjectile>& b) {
  b.Field("_hitFx", &HomingProjectile::_hitFx);
  b.Field("_aimHeight", &HomingProjectile::_aimHeight);
}
