#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/render/Gl.h"
#include "app/render/TextureCache.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RoadRenderer.h"

namespace render {

/// The scene's light as the mesh shader sees it.
struct Lighting {
  engine::Vector3 direction{0.35f, -0.85f, 0.4f};  // the way the light travels
  engine::Vector3 color{0.85f, 0.82f, 0.75f};
  engine::Vector3 ambient{0.38f, 0.40f, 0.46f};
};

/// Draws MeshRenderers: built-in shapes uploaded once, and one program per kind of material
/// (lit or not, textured or not, ring or not), so that no fragment pays for a branch its
/// material does not take (software rasterisers run both sides of every branch).
class MeshPainter {
 public:
  MeshPainter() = default;
  ~MeshPainter();
  MeshPainter(const MeshPainter&) = delete;
  MeshPainter& operator=(const MeshPainter&) = delete;

  /// Compiles the programs and uploads every built-in shape; false and `error` on failure.
  bool Init(std::string& error);
  /// Sets the camera and light for the following Draw calls.
  void Begin(const engine::Matrix4& viewProjection, const Lighting& light);
  /// Draws one renderer with its drawn material (white when it has none).
  void Draw(const engine::MeshRenderer& r, TextureCache& textures);
  /// Draws a road ribbon; its mesh is uploaded on first sight and again when it is rebuilt.
  void DrawRoad(const engine::RoadRenderer& r, TextureCache& textures);
  int drawCalls() const { return _drawCalls; }
  void ResetStats() { _drawCalls = 0; }

 private:
  struct Gpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  struct Program {
    GLuint id = 0;
    GLint model = -1, viewProj = -1, normal = -1, color = -1, texture = -1, texOffset = -1, lightDir = -1,
          lightColor = -1, ambient = -1, arc = -1, inner = -1;
  };
  enum Variant { kLit = 1, kTextured = 2, kRing = 4, kVariants = 8 };
  struct Road {
    Gpu gpu;
    uint64_t revision = 0;
    bool seen = false;  // drawn since the last Begin
  };
  Program& Use(int variant);
  void DrawGpu(const Gpu& g, const engine::Matrix4& model, const engine::Material* material,
               TextureCache& textures);
  static void Upload(Gpu& g, const engine::PrimitiveMesh& mesh, GLenum usage);
  static void Release(Gpu& g);

  std::array<Gpu, 7> _meshes{};
  std::unordered_map<uint64_t, Road> _roads;  // by renderer instance id
  std::array<Program, kVariants> _programs{};
  std::array<bool, kVariants> _frameUniformsSet{};  // since the last Begin
  engine::Matrix4 _viewProj{1.0f};
  Lighting _light;
  int _drawCalls = 0;
};

}  // namespace render
