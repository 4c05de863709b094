/*
 * Schedules the removal once, in Start, so the delay counts from there and needs no Update.
 */
#include "Scripts/Debug/Destroyer.h"

#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void Destroyer::Start() {
  engine::Destroy(gameObject(), _delay);
}

void Destroyer::Bind(engine::Binder<Destroyer>& b) {
  b.Field("_delay", &Destroyer::_delay);
}
