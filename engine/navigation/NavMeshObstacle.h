#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshStaticObstacle.h"

namespace engine {

class NavigationWorld;

/// An obstacle that agents walk around while it is enabled on an active object: an upright box
/// (turned with the object about Y) or an upright cylinder. It blocks agents whose height range
/// meets its own. Moving the object is picked up once per frame.
///
/// Content fields: "shape" ("Box" or "Cylinder"), "center" ([x, y, z], local), "size"
/// ([x, y, z], box), "radius" and "height" (cylinder).
class NavMeshObstacle : public Component {
 public:
  NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
  Vector3 center{0.0f};
  Vector3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;

  /// The plan-view footprint for the transform as it is now (block for boxes, post for cylinders).
  void Footprint(NavBlock& block, NavPost& post) const;

  /// Engine hook: joins the engine's navigation world (before OnEnable).
  void JoinSystems() final;
  /// Engine hook: leaves it, if in (after OnDisable and OnDestroy).
  void LeaveSystems() final;

  static void Bind(Binder<NavMeshObstacle>& b);

 private:
  friend class NavigationWorld;
  NavigationWorld* _world = nullptr;
  // The footprint as last made, with what it was made from: the navigation world asks for it
  // every frame, and most obstacles never move. TransformTable's clock says whether the
  // transform (or one above it) changed since; the fields are compared, being public.
  struct Made {
    uint64_t at = 0;  // TransformTable clock when made; 0: never
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vector3 center{0.0f}, size{0.0f};
    float radius = 0.0f, height = 0.0f;
    NavBlock block;
    NavPost post;
  };
  mutable Made _made;
};

}  // namespace engine
