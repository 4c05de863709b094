#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// A zero or negative authored mass would make impulses explode; treat it as tiny but finite.
float SafeMass(float m) {
  return std::max(m, 1e-4f);
}
}  // namespace

Rigidbody::~Rigidbody() {
  GameObject::MarkHierarchyChanged();
}

void Rigidbody::AddForce(const Vector3& v, ForceMode mode) {
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force:
      _pendingAcceleration += v / SafeMass(mass);
      break;
    case ForceMode::Acceleration:
      _pendingAcceleration += v;
      break;
    case ForceMode::Impulse:
      velocity += v / SafeMass(mass);
      break;
    case ForceMode::VelocityChange:
      velocity += v;
      break;
  }
}

void Rigidbody::JoinSystems() {
  Engine::Instance().GetSystem<PhysicsWorld>().Register(*this);
}

void Rigidbody::LeaveSystems() {
  if (_world) _world->Unregister(*this);
}

}  // namespace engine
