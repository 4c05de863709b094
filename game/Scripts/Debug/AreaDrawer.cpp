/*
 * Binds no fields, because this marker carries no authored values.
 */
#include "Scripts/Debug/AreaDrawer.h"

#include "engine/content/Codec.h"

void AreaDrawer::Bind(engine::Binder<AreaDrawer>&) {}
