#pragma once
#include "engine/gl/QuadBatch.h"
#include "engine/gl/SpriteAtlas.h"
#include "engine/gl/TextureCache.h"
#include "engine/render/ParticleSystem.h"

namespace render {

/// Draws particle systems as soft camera-facing puffs. The simulation keeps only each system's
/// clock; the particles are rebuilt from it every picture (particle k is emitted at a fixed
/// time and flies on a direction hashed from k), so they need no state here and look the same
/// however often the window draws.
class ParticlePainter {
 public:
  ParticlePainter() = default;
  ~ParticlePainter();
  ParticlePainter(const ParticlePainter&) = delete;
  ParticlePainter& operator=(const ParticlePainter&) = delete;

  /// Makes the puff picture, in the atlas so that puffs batch with sprites and world-space
  /// interface (or in a texture of its own when the atlas is full); needs a GL context.
  void Init(SpriteAtlas& atlas);
  /// Adds the live particles of one system, facing a camera turned by `cameraRotation`.
  void Draw(const engine::ParticleSystem& ps, QuadBatch& batch, const engine::Quaternion& cameraRotation);

  /// Upper bound of particles drawn for one system, whatever it asks for.
  static constexpr int kMaxDrawn = 512;

 private:
  Texture _puff;  // only when the atlas had no room
  AtlasPlace _puffPlace;
};

}  // namespace render
