#pragma once
#include "engine/core/Component.h"

/// Where a units tent's squad fights (the tent's fight controller, which drives the duels and
/// reads the squad from the tent): the tent starts it each time a squad is sent out.
class FightArea : public engine::Component {
 public:
  /// Starts one more fighting routine.
  virtual void Init() = 0;

  /// Nothing authored: registered so that reference fields can name it.
  static void Bind(engine::Binder<FightArea>&) {}
};
