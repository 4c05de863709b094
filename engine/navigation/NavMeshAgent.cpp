#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

Vector3 NavMeshAgent::foot() const {
  return transform().position() - Vector3{0.0f, baseOffset, 0.0f};
}

void NavMeshAgent::Move(const Vector3& delta) {
  if (!isActiveAndEnabled()) return;
  NavigationWorld& world = NavigationWorld::Current();
  const Vector3 from = foot();
  NavMesh* mesh = _mesh.get();
  // Staying on the same polygon is the common case and costs one containment test.
  if (!mesh || !mesh->isActiveAndEnabled() || mesh->Locate(NavGeometry::Plan(from), 2e-3f, _poly) < 0) {
    mesh = world.FindMesh(from, mesh);
    if (mesh != _mesh.get()) {
      _mesh = mesh;
      _poly = -1;
    }
  }
  Vector3 to = world.MoveDisc(mesh, from, delta, radius, height, &_poly);
  transform().SetPosition(to + Vector3{0.0f, baseOffset, 0.0f});
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavigationWorld& world = NavigationWorld::Current();
  const Vector3 target = position - Vector3{0.0f, baseOffset, 0.0f};
  NavMesh* mesh = world.FindMesh(target, _mesh.get());
  _mesh = mesh;
  _poly = -1;
  if (!mesh) {
    transform().SetPosition(position);
    return false;
  }
  // A zero move from the nearest walkable point also settles the disc clear of the border.
  Vector3 to = world.MoveDisc(mesh, mesh->ClosestPoint(target), Vector3{0.0f}, radius, height, &_poly);
  transform().SetPosition(to + Vector3{0.0f, baseOffset, 0.0f});
  return true;
}

bool NavMeshAgent::isOnNavMesh() const {
  if (!Engine::HasInstance()) return false;
  const Vector3 f = foot();
  NavMesh* mesh = NavigationWorld::Current().FindMesh(f, _mesh.get());
  return mesh && mesh->Contains(f);
}

}  // namespace engine
