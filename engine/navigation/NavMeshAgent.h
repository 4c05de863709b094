#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class NavMesh;

/// Carries its object over the walkable area. The agent is an upright disc of `radius` whose
/// foot is `baseOffset` below the object's position; Move keeps the disc on the walkable area
/// of the mesh it stands on, sliding along the border and around enabled obstacles (see
/// NavigationWorld), and sets the foot to the surface height. With no nav mesh in the world
/// the object moves freely, blocked only by obstacles. A disabled agent does not move.
///
/// Content fields: "radius" (0.5), "height" (2, the span obstacles must meet to block),
/// "baseOffset" (0).
class NavMeshAgent : public Component {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;

  /// Moves by a world displacement (its y is ignored on a mesh), sliding where blocked.
  void Move(const Vector3& delta);
  /// Puts the agent on the walkable point nearest `position`; false (and placed as asked) when
  /// there is no mesh.
  bool Warp(const Vector3& position);
  /// True when the agent's foot is on a walkable polygon.
  bool isOnNavMesh() const;
  /// The mesh the agent last walked on (nullptr before the first move or without meshes).
  NavMesh* navMesh() const { return _mesh.get(); }

  static void Bind(Binder<NavMeshAgent>& b);

 private:
  Vector3 foot() const;
  Ref<NavMesh> _mesh;
  int _poly = -1;  // baked polygon of _mesh last stood on
};

}  // namespace engine
