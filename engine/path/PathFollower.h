#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCurve.h"

namespace engine {

/// Moves its object along a PathCurve: every frame while enabled and with a path it adds
/// speed × deltaTime to distanceTravelled and places the object at the path's point and
/// rotation for that distance. Disabling it freezes the distance, so following resumes where
/// it stopped.
class PathFollower : public Component {
 public:
  Ref<PathCurve> path;
  /// Units per second along the path (negative runs backwards).
  float speed = 5.0f;
  float distanceTravelled = 0.0f;
  EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;

  /// Advances and places the object (nothing without a live path).
  void Update() override;

  static void Bind(Binder<PathFollower>& b);
};

}  // namespace engine
