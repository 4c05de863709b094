/*
 * Keeps a renderer's material in two slots: the shared asset, and a private copy made on demand
 * that is drawn in its place once it exists.
 */
#include "engine/render/Renderer.h"

#include "engine/content/Codec.h"

namespace engine {

void Renderer::SetSharedMaterial(Material* m) {
  _sharedMaterial.Reset(m);
  // Otherwise the old copy would keep hiding the new asset in drawnMaterial().
  _ownMaterial.reset();
}

Material& Renderer::material() {
  if (!_ownMaterial) {
    if (Material* shared = _sharedMaterial.get()) {
      _ownMaterial = shared->Clone();
    } else {
      _ownMaterial = std::make_unique<Material>();
      _ownMaterial->SetName("Default (Instance)");
    }
  }
  return *_ownMaterial;
}

const Material* Renderer::drawnMaterial() const {
  return _ownMaterial ? _ownMaterial.get() : _sharedMaterial.get();
}

void Renderer::Bind(Binder<Renderer>& b) {
  b.Field("sharedMaterial", &Renderer::_sharedMaterial);
}

}  // namespace engine
