#pragma once
#include <array>
#include <string>

#include "app/render/Gl.h"
#include "app/render/TextureCache.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"

namespace render {

/// The scene's light as the mesh shader sees it.
struct Lighting {
  engine::Vector3 direction{0.35f, -0.85f, 0.4f};  // the way the light travels
  engine::Vector3 color{0.85f, 0.82f, 0.75f};
  engine::Vector3 ambient{0.38f, 0.40f, 0.46f};
};

/// Draws MeshRenderers: built-in shapes uploaded once, one program for lit, unlit and ring
/// materials.
class MeshPainter {
 public:
  MeshPainter() = default;
  ~MeshPainter();
  MeshPainter(const MeshPainter&) = delete;
  MeshPainter& operator=(const MeshPainter&) = delete;

  /// Compiles the program and uploads every built-in shape; false and `error` on failure.
  bool Init(std::string& error);
  /// Sets the camera and light for the following Draw calls.
  void Begin(const engine::Matrix4& viewProjection, const Lighting& light);
  /// Draws one renderer with its drawn material (white when it has none).
  void Draw(const engine::MeshRenderer& r, TextureCache& textures);
  int drawCalls() const { return _drawCalls; }
  void ResetStats() { _drawCalls = 0; }

 private:
  struct Gpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  std::array<Gpu, 7> _meshes{};
  GLuint _program = 0;
  GLint _uModel = -1, _uViewProj = -1, _uNormal = -1, _uColor = -1, _uTexture = -1, _uTexOffset = -1,
        _uHasTexture = -1, _uLit = -1, _uLightDir = -1, _uLightColor = -1, _uAmbient = -1, _uArc = -1,
        _uInner = -1;
  int _drawCalls = 0;
};

}  // namespace render
