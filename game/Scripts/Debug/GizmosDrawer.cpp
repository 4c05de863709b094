/*
 * Has nothing to bind, as the marker holds no data.
 */
#include "Scripts/Debug/GizmosDrawer.h"

#include "engine/content/Codec.h"

void GizmosDrawer::Bind(engine::Binder<GizmosDrawer>&) {}
