/*
 * Caches an obstacle's plan-view footprint, remaking it when the transform or a shape field has
 * changed, and moves the obstacle in and out of the engine's navigation world.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TransformTable.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/WorldShape.h"

namespace engine {

void NavMeshObstacle::Footprint(NavBlock& block, NavPost& post) const {
  Made& m = _made;
  const bool same = m.at != 0 && TransformTable::ChangedAt(transform().tableEntry()) <= m.at &&
                    m.shape == shape && m.center == center && m.size == size && m.radius == radius &&
                    m.height == height;
  if (!same) {
    // Make fills the member that suits the shape, so both are reset first; otherwise a box turned
    // cylinder would keep its old block.
    m.block = NavBlock{};
    m.post = NavPost{};
    NavFootprint::Make(shape, Pose::Of(transform()), center, Quat::identity, size, radius, height, m.block,
                       m.post);
    m.at = TransformTable::clock();
    m.shape = shape;
    m.center = center;
    m.size = size;
    m.radius = radius;
    m.height = height;
  }
  block = m.block;
  post = m.post;
}

void NavMeshObstacle::JoinSystems() {
  Engine::Instance().GetSystem<NavigationWorld>().Register(*this);
}
void NavMeshObstacle::LeaveSystems() {
  // _world is null when the obstacle never joined or has already left, so a second call does
  // nothing.
  if (_world) _world->Unregister(*this);
}

}  // namespace engine
