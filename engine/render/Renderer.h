#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

/// Base of the components that put something on screen with a material. The shared material
/// is the authored asset; `material()` hands out a copy owned by this renderer, made on first
/// access, so that changing it (a scrolling texture, a ring's arc) never touches other users
/// of the asset.
class Renderer : public Component {
 public:
  /// The authored material asset (never the renderer's own copy); nullptr when none is set.
  Material* sharedMaterial() const { return _sharedMaterial.get(); }
  /// Uses another asset from now on; any own copy is dropped.
  void SetSharedMaterial(Material* m);
  /// The renderer's own copy of its material, made from the shared one on first access (from
  /// a default white material when none is set). Later calls return the same copy.
  Material& material();
  /// Same as SetSharedMaterial: assigning a material replaces whatever the renderer drew.
  void SetMaterial(Material* m) { SetSharedMaterial(m); }
  /// True once material() has made the renderer's own copy.
  bool hasOwnMaterial() const { return _ownMaterial != nullptr; }
  /// What is drawn: the own copy when there is one, else the shared asset (may be nullptr).
  const Material* drawnMaterial() const;

  /// Names the authored fields for content, clones and the state dump.
  static void Bind(Binder<Renderer>& b);

 protected:
  Ref<Material> _sharedMaterial;

 private:
  std::unique_ptr<Material> _ownMaterial;
};

}  // namespace engine
