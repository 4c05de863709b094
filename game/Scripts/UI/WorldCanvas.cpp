/*
 * Registers no fields, so content has nothing to set on it.
 */
#include "Scripts/UI/WorldCanvas.h"

#include "engine/content/Codec.h"

void WorldCanvas::Bind(engine::Binder<WorldCanvas>&) {}
