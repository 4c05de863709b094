/*
 * Turns the object a little each frame at a speed per axis, which is the authored one or, with the
 * random flag set, one drawn once in Start that replaces it.
 */
#include "Scripts/Debug/Rotator.h"

#include "engine/content/Codec.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace {
constexpr float kRandomLimit = 135.0f;
}

void Rotator::Start() {
  if (!_random) return;
  auto& rng = engine::Random::Global();
  // Separate statements fix the draw order x, y, z.
  const float x = rng.Range(-kRandomLimit, kRandomLimit);
  const float y = rng.Range(-kRandomLimit, kRandomLimit);
  const float z = rng.Range(-kRandomLimit, kRandomLimit);
  _direction = {x, y, z};
}

void Rotator::Update() {
  engine::Transform& t = transform();
  // Multiplying on the right turns about the object's own axes; 90 degrees per second over a 0.02
  // second frame adds 1.8 degrees.
  t.SetLocalRotation(t.localRotation() * engine::Quat::Euler(_direction * engine::Time::deltaTime()));
}

void Rotator::Bind(engine::Binder<Rotator>& b) {
  b.Field("_random", &Rotator::_random);
  b.Field("_direction", &Rotator::_direction);
}
