/*
 * Picks one target per use by scanning the boss's scene for the closest active, unfrozen Freezable
 * in range, then freezes and reports it. With no candidate the turn goes uncounted.
 */
#include "Scripts/Raid/BossFreeze.h"

#include <cstdio>

#include "Scripts/Raid/Boss.h"
#include "Scripts/Raid/Freezable.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

bool BossFreeze::Use(Boss& boss) {
  engine::Scene* scene = boss.gameObject().scene();
  if (!scene) return false;
  const engine::Vector3 here = boss.transform().position();
  Freezable* nearest = nullptr;
  // Starting from the radius lets one comparison test both range and nearness: with radius 9,
  // towers at 7 and then 4 lower it to 7, then 4, while one at 10 never passes.
  float best = _radius;
  for (auto& o : scene->objects()) {
    if (o->destroyQueued() || !o->activeInHierarchy()) continue;
    auto* f = o->GetComponent<Freezable>();
    if (!f || !f->isActiveAndEnabled() || f->isFrozen()) continue;
    const float d = engine::Vec3::Distance(o->transform().position(), here);
    if (d <= best) {
      best = d;
      nearest = f;
    }
  }
  if (!nearest) return false;
  nearest->Freeze(_duration);
  char what[160];
  // A long object path is cut to fit the buffer, which shortens only the log line.
  std::snprintf(what, sizeof what, "froze %s for %.1f s", nearest->gameObject().path().c_str(),
                static_cast<double>(_duration));
  Report(boss, what);
  return true;
}

void BossFreeze::Validate() const {
  BossAbility::Validate();
  if (_radius <= 0.0f || _duration <= 0.0f)
    throw engine::ContentError(gameObject().path() + ": _radius and _duration must be above 0");
}

void BossFreeze::Bind(engine::Binder<BossFreeze>& b) {
  b.Base<BossAbility>();
  b.Field("_radius", &BossFreeze::_radius);
  b.Field("_duration", &BossFreeze::_duration);
}
