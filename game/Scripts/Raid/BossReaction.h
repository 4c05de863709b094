#pragma once
#include "engine/core/Component.h"

class Boss;

/// What a boss asks of the components beside it (its abilities) when a hit comes: whether to
/// turn the hit aside, and that the hit kills it.
class BossReaction : public engine::Component {
 public:
  /// A hit is coming: true turns it aside (the reaction counts it).
  virtual bool TurnAside() { return false; }
  /// The boss has taken its killing hit (not its blast at the castle) and is about to be
  /// removed; what is spawned now still counts in the boss's wave.
  virtual void OnKilled(Boss&) {}
};
