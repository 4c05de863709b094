#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

/// Moves its object out to an offset and back, leg after leg, while enabled (markers, arrows).
class Bouncer : public engine::Component {
 public:
  static void Bind(engine::Binder<Bouncer>& b);

 protected:
  void Start() override;
  /// Picks the bounce up again from its rest place after the object was hidden and shown
  /// (hiding drops the routine wherever it was).
  void OnEnable() override;

 private:
  engine::Routine Move();
  engine::Routine Leg(engine::Vector3 from, engine::Vector3 to);

  engine::Vector3 _bounceLocalPosition{0.0f};
  float _duration = 1.0f;
  engine::Vector3 _start{0.0f};
  bool _started = false;
};
