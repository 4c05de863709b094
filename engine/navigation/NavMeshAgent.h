#pragma once
// TEMPORARY stand-in until the navigation module lands; replaced by the real header on merge.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshAgent : public Component {
 public:
  static constexpr const char* kTypeName = "NavMeshAgent";
  float radius = 0.5f;
  void Move(const Vector3& delta) { transform().Translate(delta); }
  static void Bind(Binder<NavMeshAgent>& b);
};
}  // namespace engine
