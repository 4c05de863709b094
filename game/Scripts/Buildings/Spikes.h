#pragma once
#include "Scripts/Buildings/Trap.h"

/// Spikes that rise from the road under every enemy that steps on them.
class Spikes : public Trap {
 public:
  static void Bind(engine::Binder<Spikes>& b);
};
