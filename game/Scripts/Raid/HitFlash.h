#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

/// Tints every mesh of an object for a moment, so a hit reads at a glance. Each mesh draws a
/// copy of its material only while lit; ending hands the shared asset back, so meshes that
/// share a material draw alike (and batch) the rest of the time.
class HitFlash {
 public:
  /// The meshes under `root`, active or not (an enemy's weapon is drawn at start).
  void Collect(engine::GameObject& root);
  /// Blends each mesh's colour `strength` of the way to `tint`; again while lit, the newer tint.
  void Begin(engine::Color tint, float strength);
  /// Back to the shared materials.
  void End();
  bool lit() const { return _lit; }

 private:
  struct Entry {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::Material> shared;
  };
  std::vector<Entry> _entries;
  bool _lit = false;
};
