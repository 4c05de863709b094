#pragma once
#include "engine/core/Component.h"

/// What an enemy duels off the road (the units of the battle buildings, a layer above): the
/// enemy lets it strike once it has walked up to it, and its own blows land on it.
class Duelist : public engine::Component {
 public:
  /// The paired enemy stands ready: the duelist may strike from now on.
  virtual void OnEnemyArrived() = 0;
  /// A blow of the paired enemy lands.
  virtual void TakeDamage(int damage) = 0;
};
