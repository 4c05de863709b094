/*
 * Inherits all behaviour from Trap and binds just the base's fields.
 */
#include "Scripts/Buildings/Spikes.h"

#include "engine/content/Codec.h"

void Spikes::Bind(engine::Binder<Spikes>& b) {
  b.Base<Trap>();
}
