/*
 * Inherits all behaviour from Trap and binds just the base's fields.
 */
#include "Scripts/Buildings/Flamethrower.h"

#include "engine/content/Codec.h"

void Flamethrower::Bind(engine::Binder<Flamethrower>& b) {
  b.Base<Trap>();
}
