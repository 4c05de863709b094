/*
 * Gives access to blend shape weights by index, with both accessors calling Check first, so a bad
 * index throws before any weight is read or changed. Weights are stored as given, without
 * clamping.
 */
#include "engine/animation/SkinnedMeshRenderer.h"

#include <stdexcept>

#include "engine/content/Codec.h"

namespace engine {

// Valid indices run from 0 to the count minus 1; with no weights every index throws.
void SkinnedMeshRenderer::Check(int index) const {
  if (index < 0 || index >= blendShapeCount())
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
