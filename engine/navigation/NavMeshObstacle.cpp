/*
 * Links an obstacle to the engine's navigation world and supplies its footprint from the current
 * transform.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/WorldShape.h"

namespace engine {

void NavMeshObstacle::Footprint(NavBlock& block, NavPost& post) const {
  // The object's own rotation is the sole turn, hence the identity here.
  NavFootprint::Make(shape, Pose::Of(transform()), center, Quat::identity, size, radius, height, block, post);
}

void NavMeshObstacle::JoinSystems() {
  Engine::Instance().GetSystem<NavigationWorld>().Register(*this);
}
void NavMeshObstacle::LeaveSystems() {
  if (_world) _world->Unregister(*this);
}

}  // namespace engine
