#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

/// Spins its object about its own axes (crystals, portal rings); a random one draws its own
/// speeds so a field of them never turns in step.
class Rotator : public engine::Component {
 public:
  /// Degrees per second about the object's own x, y and z.
  engine::Vector3 direction() const { return _direction; }

  static void Bind(engine::Binder<Rotator>& b);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool _random = false;
  engine::Vector3 _direction{0.0f};
};
