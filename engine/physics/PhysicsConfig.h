#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/content/Binder.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {

/// The physics settings of the game, authored as "configs/physics": which collision layers
/// meet, gravity and contact friction. The physics world of an engine reads it when it is
/// created, when the running game's content has one; otherwise every layer meets every layer.
///
/// Content fields: "layerNames" (a name per layer number, for people and tools; "" for unused),
/// "ignoreLayerPairs" ([[a, b], ...]: layer pairs whose colliders never pair, trigger or
/// contact; [a, a] keeps a layer from meeting itself), "gravity" ([x, y, z]), "friction".
class PhysicsConfig : public Object {
 public:
  std::vector<std::string> layerNames;
  std::vector<std::array<int, 2>> ignoreLayerPairs;
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  float friction = 0.6f;

  /// The layer numbered by a name of layerNames, or -1.
  int LayerOf(const std::string& name) const;

  static void Bind(Binder<PhysicsConfig>& b);
};

}  // namespace engine
