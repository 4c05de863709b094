#pragma once
#include "Scripts/Buildings/Trap.h"

/// A flamethrower beside the road that burns every enemy walking into its flame.
class Flamethrower : public Trap {
 public:
  static void Bind(engine::Binder<Flamethrower>& b);
};
