#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/NavGeometry.h"

namespace engine {

class NavMesh;
class NavMeshObstacle;

/// Navigation of one engine: the enabled nav meshes and obstacles, and the movement query that
/// agents use. Obtained with Engine::Instance().GetSystem<NavigationWorld>() (or Current()).
///
/// Movement treats an agent as an upright disc in plan view. A move is cut into substeps no
/// longer than the agent's radius; each substep sweeps the disc against the mesh's outer border,
/// its fixed obstacles and the enabled NavMeshObstacles, stops it at the first contact and
/// slides the rest of the substep along the surface touched. The sweep is continuous, so no
/// obstacle is skipped however long the move, and a substep that would end off the walkable
/// area is refused. Agents do not block one another.
class NavigationWorld : public EngineSystem {
 public:
  /// The navigation world of the running engine (created on first use).
  static NavigationWorld& Current() { return Engine::Instance().GetSystem<NavigationWorld>(); }

  /// Adds a mesh (from NavMesh::JoinSystems).
  void Register(NavMesh& m);
  /// Removes a mesh (from LeaveSystems).
  void Unregister(NavMesh& m);
  /// Adds an obstacle (from NavMeshObstacle::JoinSystems); it blocks from the next move.
  void Register(NavMeshObstacle& o);
  /// Removes an obstacle (from LeaveSystems); it stops blocking at once.
  void Unregister(NavMeshObstacle& o);

  /// Enabled meshes, in the order they were enabled.
  const std::vector<NavMesh*>& meshes() const { return _meshes; }

  /// The mesh whose walkable area holds the point (the hint first), else the nearest mesh;
  /// nullptr when no mesh is enabled.
  NavMesh* FindMesh(const Vector3& p, NavMesh* hint = nullptr) const;
  /// Re-reads every obstacle's placement now (otherwise done once per frame).
  void RefreshObstacles();

  /// Where a disc (radius, height) standing at `foot` ends after trying to move by `delta` on
  /// `mesh` (or freely, among obstacles only, when mesh is nullptr). A foot off the mesh is
  /// first brought to the mesh's nearest point. Returns the new foot position: on a mesh its
  /// height is the walkable surface's; without one it moves by delta.y. `poly`, when given, is
  /// the baked polygon the foot was last on (a hint) and receives the one it ends on.
  Vector3 MoveDisc(NavMesh* mesh, const Vector3& foot, const Vector3& delta, float radius, float height,
                   int* poly = nullptr);

 private:
  struct Dynamic {
    bool box;
    NavBlock block;
    NavPost post;
  };
  void EnsureObstaclesFresh();
  void Gather(NavMesh* mesh, const NavBox2& box, float y0, float y1);
  Vector2 Depenetrate(Vector2 p, float r) const;
  Vector2 SweepSlide(Vector2 p, Vector2 d, float r) const;

  std::vector<NavMesh*> _meshes;
  std::vector<NavMeshObstacle*> _obstacles;
  std::vector<Dynamic> _dynamic;
  NavGrid _dynamicGrid;
  bool _dynamicDirty = true;
  uint64_t _dynamicFrame = ~0ull;

  // Blockers near the current move (scratch, reused between moves).
  std::vector<NavWall> _walls;
  size_t _borderWalls = 0;  // the first ones: the mesh's outer border
  std::vector<NavPost> _posts;
  std::vector<NavBlock> _blocks;
  std::vector<uint32_t> _ids;
};

}  // namespace engine
