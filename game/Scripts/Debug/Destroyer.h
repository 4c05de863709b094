#pragma once
#include "engine/core/Component.h"

/// Removes its object a set time after it appears (one-shot effects).
class Destroyer : public engine::Component {
 public:
  static void Bind(engine::Binder<Destroyer>& b);

 protected:
  void Start() override;

 private:
  float _delay = 0.0f;
};
