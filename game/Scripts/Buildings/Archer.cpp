/*
 * Runs the archer's shooting cycle as two routines that lead into each other. Start begins the
 * first draw; Attack launches the loosing routine, which empties the bow, spawns one projectile
 * per target and, after a short wait, starts the draw again. Tower, animator, bow mesh and back
 * arrow are skipped when unset, while a shot at any target needs the projectile template.
 */
#include "Scripts/Buildings/Archer.h"

#include "Scripts/Buildings/ArrowProjectile.h"
#include "Scripts/Buildings/Tower.h"
#include "Scripts/Raid/Enemy.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Errors.h"
#include "engine/tween/TransformTweens.h"

namespace {
const char* const kPrepareRoutine = "PrepareForShoot";
// From loosing to a drawn bow the two waits add up to 0.1 + 0.2 = 0.3 seconds.
constexpr float kDrawTime = 0.2f;
constexpr float kReleaseTime = 0.1f;
constexpr float kArcherTurnTime = 0.1f;
constexpr float kDrawn = 100.0f;
constexpr float kReleased = 0.0f;
}  // namespace

void Archer::Start() {
  // At level 3 the first two children (the level 1 and 2 figures' extras) give way.
  if (_towerArcher && _towerArcher->level() == 3)
    for (int i = 0; i < 2 && i < transform().childCount(); ++i)
      transform().GetChild(i).gameObject().SetActive(false);
  StartRoutine(kPrepareRoutine, PrepareForShoot());
}

void Archer::SetDrawn(float weight) {
  if (_bowRenderer) _bowRenderer->SetBlendShapeWeight(0, weight);
}

engine::Routine Archer::PrepareForShoot() {
  if (_arrowBack) _arrowBack->SetActive(true);
  if (_animator) _animator->SetTrigger("prepare");
  co_await engine::WaitSeconds{kDrawTime};
  if (_arrowBack) _arrowBack->SetActive(false);
  ActivateArrows(true);
  SetDrawn(kDrawn);
}

// Level 1 switches the first bow entry alone, level 2 all of them. At other levels, 3 included,
// nothing is switched.
void Archer::ActivateArrows(bool show) {
  const int level = _towerArcher ? _towerArcher->level() : 1;
  if (level == 1) {
    if (!_arrowsBowView.empty() && _arrowsBowView.front()) _arrowsBowView.front()->SetActive(show);
  } else if (level == 2) {
    for (auto& arrow : _arrowsBowView)
      if (arrow) arrow->SetActive(show);
  }
}

void Archer::Attack(std::vector<engine::Ref<Enemy>> enemies, int damage) {
  StartRoutine("ShootCoroutine", ShootCoroutine(std::move(enemies), damage));
}

// Takes the list by value so that the coroutine frame owns it; a reference could dangle once the
// caller's vector is gone.
engine::Routine Archer::ShootCoroutine(std::vector<engine::Ref<Enemy>> enemies, int damage) {
  if (_animator) _animator->SetTrigger("attack");
  ActivateArrows(false);
  SetDrawn(kReleased);
  ShootToEnemies(enemies, damage);
  co_await engine::WaitSeconds{kReleaseTime};
  StartRoutine(kPrepareRoutine, PrepareForShoot());
}

void Archer::ShootToEnemies(const std::vector<engine::Ref<Enemy>>& enemies, int damage) {
  if (enemies.empty()) return;
  engine::Audio::PlayOneShot("arrow", 1.0f, 0.1f, transform().position());
  // A null first target skips the turn but not the shots.
  if (enemies.front())
    engine::TweenLookAt(transform(), enemies.front()->transform().position(), kArcherTurnTime,
                        engine::AxisConstraint::Y, engine::Vec3::up);
  // Target k starts from bow entry k, so the bow needs at least as many entries as there are
  // enemies; at() throws std::out_of_range beyond them. Arrows hidden just before still serve,
  // since only their transforms are read.
  for (size_t k = 0; k < enemies.size(); ++k) {
    engine::Transform& from = _arrowsBowView.at(k)->transform();
    engine::GameObject& arrow =
        engine::Instantiate(*_arrowProjectilePrefab, from.position(), from.rotation());
    auto* projectile = arrow.GetComponent<ArrowProjectile>();
    if (!projectile) throw engine::MissingReferenceError("the arrow template carries no ArrowProjectile");
    projectile->AttackEnemy(enemies[k].get(), damage, _arrowSpeed);
  }
}

void Archer::Bind(engine::Binder<Archer>& b) {
  b.Field("_towerArcher", &Archer::_towerArcher);
  b.Field("_animator", &Archer::_animator);
  b.Field("_bowRenderer", &Archer::_bowRenderer);
  b.Field("_arrowBack", &Archer::_arrowBack);
  b.Field("_arrowsBowView", &Archer::_arrowsBowView);
  b.Field("_arrowProjectilePrefab", &Archer::_arrowProjectilePrefab);
  b.Field("_arrowSpeed", &Archer::_arrowSpeed);
}
