/*
 * Heals in one pass over the existing enemies, skipping the boss itself, the dying, the unhurt and
 * those in another scene or out of range. The whole pass counts as one use, however many were
 * healed.
 */
#include "Scripts/Raid/BossHeal.h"

#include <cmath>

#include "Scripts/Raid/Boss.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

bool BossHeal::Use(Boss& boss) {
  const engine::Vector3 here = boss.transform().position();
  int healed = 0, total = 0;
  for (Enemy* e : Enemy::Existing()) {
    if (e == &boss || e->isDead() || e->isExploding() || e->gameObject().scene() != boss.gameObject().scene())
      continue;
    if (!e->gameObject().activeInHierarchy() || e->hp() >= e->maxHp()) continue;
    if (engine::Vec3::Distance(e->transform().position(), here) > _radius) continue;
    // Rounding up gives even a weak enemy at least one point: a share of 0.3 of 5 hit points is
    // 1.5, so 2 are asked for. The total adds up what Heal returns.
    total += e->Heal(static_cast<int>(std::ceil(_share * static_cast<float>(e->maxHp()))));
    ++healed;
  }
  if (healed == 0) return false;
  Report(boss, "healed " + std::to_string(healed) + " enemies by " + std::to_string(total) + " hit points");
  return true;
}

void BossHeal::Validate() const {
  BossAbility::Validate();
  if (_radius <= 0.0f || _share <= 0.0f)
    throw engine::ContentError(gameObject().path() + ": _radius and _share must be above 0");
}

void BossHeal::Bind(engine::Binder<BossHeal>& b) {
  b.Base<BossAbility>();
  b.Field("_radius", &BossHeal::_radius);
  b.Field("_share", &BossHeal::_share);
}
