/*
 * Binds the two shape fields by name, after those of the Renderer base.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/Codec.h"

namespace engine {

void MeshRenderer::Bind(Binder<MeshRenderer>& b) {
  b.Base<Renderer>();
  b.Field("primitive", &MeshRenderer::primitive);
  b.Field("mesh", &MeshRenderer::mesh);
}

}  // namespace engine
