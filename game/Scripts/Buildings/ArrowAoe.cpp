/*
 * Drops an arrow at constant speed and settles its first contact once: an enemy is hurt and the
 * arrow goes at once, while anything else holds it for kStickTime.
 */
#include "Scripts/Buildings/ArrowAoe.h"

#include "Scripts/Raid/Enemy.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void ArrowAoe::MoveDown(float speed) {
  _rigidbody->velocity = engine::Vector3{0.0f, -speed, 0.0f};
}

void ArrowAoe::OnTriggerEnter(engine::Collider& other) {
  // The flag limits an arrow to one hit even if more contacts follow before it is destroyed.
  if (_isCollisionHandled || other.CompareTag("Arrow")) return;
  _isCollisionHandled = true;
  _rigidbody->isKinematic = true;
  auto* enemy = other.gameObject().GetComponent<Enemy>();
  if (!enemy) {
    engine::Destroy(gameObject(), kStickTime);
    return;
  }
  if (_hitFx) {
    // Detached first, because a child would be destroyed along with the arrow.
    _hitFx->transform().SetParent(nullptr, true);
    _hitFx->SetActive(true);
  }
  enemy->TakeDamage(damage);
  engine::Destroy(gameObject());
}

// The other methods use the body without checking it, so a missing one is refused here.
void ArrowAoe::Validate() const {
  if (!_rigidbody) throw engine::ContentError(gameObject().path() + ": _rigidbody: no rigid body is set");
}

void ArrowAoe::Bind(engine::Binder<ArrowAoe>& b) {
  b.Field("_hitFx", &ArrowAoe::_hitFx);
  b.Field("_rigidbody", &ArrowAoe::_rigidbody);
  b.Field("damage", &ArrowAoe::damage);
  b.Property("_isCollisionHandled", &ArrowAoe::isCollisionHandled);
}
