#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavGeometry.h"

namespace engine {
class NavMesh;
class NavMeshObstacle;
class Scene;
}  // namespace engine

/// Finds the character a way over the walkable area, as a player reads the ground: a grid of
/// half-metre cells marked free where a disc of the character's size fits on the navigation
/// mesh clear of its obstacles, searched with A*, then walked towards the farthest cell of the
/// way that can be seen in a straight line. Places to keep away from (a trigger that would open
/// a screen or take a payment) cost more to cross but are not walls; walls set by the caller
/// (such a trigger's own box, when its circle has to be crossed) are marked like obstacles.
class GroundPlanner {
 public:
  /// A circle on the ground the way should rather not cross.
  struct Keepout {
    engine::Vector2 center{0.0f};
    float radius = 0.0f;
  };

  static constexpr float kCell = 0.5f;
  static constexpr float kAgentRadius = 0.55f;

  /// Takes the scene's walkable area (once per scene).
  void Build(engine::Scene& scene);
  /// Marks the cells the scene's enabled obstacles cover (call now and then: points fall and
  /// grow back, buildings appear).
  void UpdateObstacles(engine::Scene& scene);
  /// The same from obstacles already found (every one in the scene, switched on or not).
  void UpdateObstacles(std::vector<engine::Ref<engine::NavMeshObstacle>> obstacles);
  /// Marks the cells of the obstacles found at the last UpdateObstacles, as they are now, and
  /// of the walls.
  void RefreshObstacles();
  /// Boxes on the ground to walk round as if they were obstacles, until set otherwise (an
  /// empty list takes them away). Setting the same walls again costs nothing.
  void SetWalls(std::vector<engine::NavBlock> walls);
  /// The point to head for now on the way from `from` to `to`: `to` itself when the straight
  /// line is clear or no way is known.
  engine::Vector3 Next(engine::Vector3 from, engine::Vector3 to, const std::vector<Keepout>& keepouts);
  bool ready() const { return _width > 0; }

 private:
  int Index(int x, int z) const { return z * _width + x; }
  bool CellOf(engine::Vector2 p, int& x, int& z) const;
  engine::Vector2 Center(int x, int z) const;
  bool Free(int x, int z) const;
  bool Clear(engine::Vector2 a, engine::Vector2 b, const std::vector<Keepout>& keepouts) const;
  bool Plan(engine::Vector2 from, engine::Vector2 to, const std::vector<Keepout>& keepouts);
  /// Marks blocked the cells within `reach` (plus the character's size) of `center` that
  /// `covers` says a shape covers.
  void Mark(engine::Vector2 center, float reach, const std::function<bool(engine::Vector2)>& covers);

  std::vector<engine::Ref<engine::NavMesh>> _meshes;
  std::vector<engine::Ref<engine::NavMeshObstacle>> _obstacles;
  std::vector<engine::NavBlock> _walls;
  engine::Vector2 _origin{0.0f};
  int _width = 0, _depth = 0;
  std::vector<uint8_t> _walkable;  // on the mesh, clear of its own static obstacles
  std::vector<uint8_t> _blocked;   // covered by an enabled obstacle now
  // The way found last, from the start cell to the goal cell, and what it was found for.
  std::vector<int> _path;
  engine::Vector2 _pathGoal{1e9f};
  size_t _pathAt = 0;
};
