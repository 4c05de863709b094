#include "engine/animation/SkinnedMeshRenderer.h"

#include <stdexcept>

#include "engine/content/Codec.h"
#include "engine/core/Assert.h"

namespace engine {

void SkinnedMeshRenderer::Check(int index) const {
  // There is no weight to hand back in a release game either: the guard logs the throw.
  if (!HK_ASSERT(index >= 0 && index < blendShapeCount(), "blend shape index out of range"))
    throw std::out_of_range("blend shape " + std::to_string(index) + " of '" + name() + "', which has " +
                            std::to_string(blendShapeCount()));
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  Check(index);
  return blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  Check(index);
  blendShapeWeights[static_cast<size_t>(index)] = weight;
}

void SkinnedMeshRenderer::Bind(Binder<SkinnedMeshRenderer>& b) {
  b.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

}  // namespace engine
