/*
 * Links a collider to its physics world: setters only ask the world for another look at its slot,
 * and the body is searched for again only when the hierarchy version has moved.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  const uint64_t now = GameObject::hierarchyVersion();
  // A null result is kept as well.
  if (_bodyVersion != now) {
    _body = GetComponentInParent<Rigidbody>();
    _bodyVersion = now;
  }
  return _body;
}

void Collider::SetCenter(const Vector3& c) {
  _center = c;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
  _isTrigger = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Outside a world there is nothing to flag; Register marks the slot fresh anyway.
  if (_world && _slot >= 0) _world->Recheck(static_cast<uint32_t>(_slot));
}

void Collider::JoinSystems() {
  Engine::Instance().GetSystem<PhysicsWorld>().Register(*this);
}

void Collider::LeaveSystems() {
  if (_world) _world->Unregister(*this);
}

}  // namespace engine
