/*
 * Pairs each mesh with its shared material, tints the mesh's own copy, and puts the shared one
 * back at the end. Until Collect has run there is nothing to tint.
 */
#include "Scripts/Raid/HitFlash.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

void HitFlash::Collect(engine::GameObject& root) {
  _entries.clear();
  for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r->sharedMaterial())
      _entries.push_back(
          {engine::Ref<engine::MeshRenderer>(r), engine::Ref<engine::Material>(r->sharedMaterial())});
}

void HitFlash::Begin(engine::Color tint, float strength) {
  for (auto& e : _entries) {
    if (!e.renderer || !e.shared) continue;
    // Starting from the shared colour keeps repeated tints from adding up: red 0.2 towards 1 at
    // strength 0.7 gives 0.76 each time.
    const engine::Color base = e.shared->color;
    engine::Color& c = e.renderer->material().color;
    c.r = base.r + (tint.r - base.r) * strength;
    c.g = base.g + (tint.g - base.g) * strength;
    c.b = base.b + (tint.b - base.b) * strength;
  }
  _lit = true;
}

void HitFlash::End() {
  if (!_lit) return;
  for (auto& e : _entries)
    if (e.renderer && e.shared) e.renderer->SetSharedMaterial(e.shared.get());
  _lit = false;
}
