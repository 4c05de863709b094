#pragma once
#include "engine/core/Component.h"

/// One melee fighter of a units tent, as the enemies it duels see it: a flag saying it may
/// strike and the hits it takes. The tent's squad behaviour builds on this.
class Unit : public engine::Component {
 public:
  /// The unit may start a blow.
  bool canAttack = false;

  /// Takes a blow from the enemy it duels.
  virtual void TakeDamage(int damage);

  int hp() const { return _hp; }

  static void Bind(engine::Binder<Unit>& b);

 protected:
  int _hp = 0;
};
