#pragma once
#include "engine/core/Component.h"

/// Marks the scene's one shared world-space canvas that floating bars and labels move into.
class WorldCanvas : public engine::Component {
 public:
  static void Bind(engine::Binder<WorldCanvas>& b);
};
