#pragma once

namespace engine {

/// Registers with the content registry the physics classes: the colliders, Rigidbody, PhysicsConfig.
void RegisterPhysicsTypes();

}  // namespace engine
