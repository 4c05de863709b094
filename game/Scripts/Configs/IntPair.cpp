/*
 * Binds the pair's two integers under the keys x and y.
 */
#include "Scripts/Configs/IntPair.h"

#include "engine/content/Codec.h"

void IntPair::Bind(engine::Binder<IntPair>& b) {
  b.Field("x", &IntPair::x);
  b.Field("y", &IntPair::y);
}
