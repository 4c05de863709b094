#pragma once
// TEMPORARY stand-in until the navigation module lands; replaced by the real header on merge.
#include "engine/core/Component.h"

namespace engine {
class NavMeshObstacle : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshObstacle";
  static void Bind(Binder<NavMeshObstacle>&) {}
};
}  // namespace engine
