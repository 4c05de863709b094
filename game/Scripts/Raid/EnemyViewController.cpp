/*
 * Turns an enemy's state changes into what the player sees: animator parameters, colour flashes,
 * the swell at the castle and the remains left at death. Enemy calls in from its movement and
 * damage code, and nothing here decides an outcome. Timed effects run as routines, and both
 * flashes share one routine name and one HitFlash, so a single tint is in force at a time. The
 * explosion is the one path that hands control back, through the callback it is given.
 */
#include "Scripts/Raid/EnemyViewController.h"

#include "engine/animation/Animator.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace {
const char* const kFlashRoutine = "HitFlash";
// A hit whitens the figure for a blink; ice tints it blue for longer, as the cold lingers.
constexpr float kHitStrength = 0.7f;
constexpr float kHitFlashTime = 0.1f;
const engine::Color kIce{0.55f, 0.85f, 1.0f, 1.0f};
constexpr float kIceStrength = 0.6f;
constexpr float kIceFlashTime = 0.35f;
constexpr float kSwellScale = 1.5f;
constexpr float kSwellTime = 0.3f;
constexpr float kDecalLift = 0.01f;
}  // namespace

void EnemyViewController::Start() {
  // Collected ahead of the early return, so an enemy without weapons still flashes. Inactive
  // meshes are included, which covers the weapon switched on below.
  _flash.Collect(gameObject());
  if (_weapons.empty()) return;
  const int i = engine::Random::Global().Range(0, static_cast<int>(_weapons.size()));
  if (auto& w = _weapons[static_cast<size_t>(i)]) w->SetActive(true);
}

engine::Transform& EnemyViewController::Spine() const {
  return _spine ? *_spine : transform();
}

void EnemyViewController::Move() {
  if (_animator) _animator->SetBool("isRunning", true);
}

void EnemyViewController::Stop() {
  if (_animator) _animator->SetBool("isRunning", false);
}

void EnemyViewController::Attack() {
  if (!_animator) return;
  _animator->SetBool("isRunning", false);
  _animator->SetTrigger("attack");
}

void EnemyViewController::Slow(float slowMultiplier) {
  // The value replaces the previous one, so passing 1 restores the normal pace, as
  // Enemy::ResetMovementSpeed does.
  if (_animator) _animator->SetFloat("slowMultiplier", slowMultiplier);
}

void EnemyViewController::Flinch() {
  if (_animator) _animator->SetTrigger("hit");
  StopRoutine(kFlashRoutine);
  StartRoutine(kFlashRoutine, Flashing(engine::Color::White(), kHitStrength, kHitFlashTime));
}

void EnemyViewController::Chill() {
  // An earlier flash must be stopped first, or its End would cut this one short: a hit at 0 s
  // followed by ice at 0.05 s would lose the blue at 0.1 s instead of 0.4 s.
  StopRoutine(kFlashRoutine);
  StartRoutine(kFlashRoutine, Flashing(kIce, kIceStrength, kIceFlashTime));
}

engine::Routine EnemyViewController::Flashing(engine::Color tint, float strength, float seconds) {
  _flash.Begin(tint, strength);
  co_await engine::WaitSeconds{seconds};
  _flash.End();
}

void EnemyViewController::Explode(std::function<void()> callback) {
  if (_animator) {
    _animator->SetBool("isRunning", false);
    _animator->SetTrigger("explode");
  }
  StartRoutine("Explode", Exploding(std::move(callback)));
}

engine::Routine EnemyViewController::Exploding(std::function<void()> callback) {
  engine::Transform& spine = Spine();
  // The swell is relative to the authored size: a local scale of 2 grows to 3. The wait below
  // lasts as long as the tween, so the effect appears at full swell.
  engine::TweenScale(spine, spine.localScale() * kSwellScale, kSwellTime);
  co_await engine::WaitSeconds{kSwellTime};
  if (_explosionFx) engine::Instantiate(*_explosionFx, Spine().position(), engine::Quat::identity);
  // Runs last because Enemy's callback damages the castle and then destroys the enemy.
  if (callback) callback();
}

void EnemyViewController::DieSplat() {
  if (_splatFx) engine::Instantiate(*_splatFx, Spine().position(), engine::Quat::identity);
  if (_splat) {
    engine::Transform* parent = transform().parent();
    // The decal belongs at the parent's position, not at the spine. The small lift keeps it from
    // lying in the same plane as the ground, where the two would flicker.
    const engine::Vector3 ground = (parent ? *parent : transform()).position();
    engine::Instantiate(*_splat, ground + engine::Vec3::up * kDecalLift,
                        _splat->root().transform().rotation());
  }
}

void EnemyViewController::Validate() const {
  // Only the animator is required: unset effects are skipped, and an unset spine falls back to
  // this object's transform.
  if (!_animator)
    throw engine::ContentError(gameObject().path() + ": _animator: the enemy's animator is not set");
}

void EnemyViewController::Bind(engine::Binder<EnemyViewController>& b) {
  b.Field("_animator", &EnemyViewController::_animator);
  b.Field("_spine", &EnemyViewController::_spine);
  b.Field("_weapons", &EnemyViewController::_weapons);
  b.Field("_explosionFx", &EnemyViewController::_explosionFx);
  b.Field("_splatFx", &EnemyViewController::_splatFx);
  b.Field("_splat", &EnemyViewController::_splat);
}
