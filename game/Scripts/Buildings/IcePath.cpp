/*
 * Slows enemies that enter the strip, using the factor and duration its creator wrote into it, and
 * schedules its own removal on start.
 */
#include "Scripts/Buildings/IcePath.h"

#include "Scripts/Raid/Enemy.h"
#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

void IcePath::Start() {
  engine::Destroy(gameObject(), kLifetime);
}

void IcePath::OnTriggerEnter(engine::Collider& other) {
  // Colliders without an Enemy are ignored.
  if (auto* enemy = other.gameObject().GetComponent<Enemy>()) enemy->Slow(slowMultiplier, duration);
}

void IcePath::Bind(engine::Binder<IcePath>& b) {
  b.Field("slowMultiplier", &IcePath::slowMultiplier);
  b.Field("duration", &IcePath::duration);
}
