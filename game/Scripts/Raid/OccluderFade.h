#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine
class CameraFollow;

/// Turns see-through whatever stands between the camera and the character (a tower's roof, a
/// tree's crown), so the player never loses sight of the figure they steer. Ten times a second
/// the line from the camera to the character's body is tested against each mesh's rough bounds
/// (its position and scale, the primitives being unit-sized); a mesh in the way draws a faded
/// copy of its material until the line is clear again, and then the shared asset once more.
class OccluderFade : public engine::Component {
 public:
  /// Alpha of a mesh in the way.
  float _alpha = 0.35f;

  /// Meshes faded now.
  int fadedCount() const { return static_cast<int>(_faded.size()); }

  void Validate() const override;

  static void Bind(engine::Binder<OccluderFade>& b);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Faded {
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::Material> shared;
  };
  void Look();
  void Restore(Faded& f);

  engine::Ref<CameraFollow> _follow;
  std::vector<Faded> _faded;
  float _sinceLook = 0.0f;
};
