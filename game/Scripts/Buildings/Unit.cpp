#include "Scripts/Buildings/Unit.h"

#include "engine/content/Codec.h"

void Unit::TakeDamage(int damage) {
  _hp -= damage;
}

void Unit::Bind(engine::Binder<Unit>& b) {
  b.Field("canAttack", &Unit::canAttack);
  b.Property("hp", &Unit::hp);
}
