#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// A deformable mesh's animation data: the weights of its blend shapes, 0 (rest) to 100 (full),
/// one per shape in the mesh's order. Content lists a weight for every shape the mesh has.
class SkinnedMeshRenderer : public Component {
 public:
  std::vector<float> blendShapeWeights;

  /// Number of blend shapes.
  int blendShapeCount() const { return static_cast<int>(blendShapeWeights.size()); }
  /// Weight of shape `index`; a bad index is asserted, then throws std::out_of_range.
  float GetBlendShapeWeight(int index) const;
  /// Sets the weight of shape `index`; a bad index is asserted, then throws std::out_of_range.
  void SetBlendShapeWeight(int index, float weight);

  static void Bind(Binder<SkinnedMeshRenderer>& b);

 private:
  void Check(int index) const;
};

}  // namespace engine
