#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/Gl.h"
#include "engine/gl/TextureCache.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RoadRenderer.h"

namespace render {

/// A point light as the mesh shader sees it: it fades smoothly to nothing at `range`.
struct PointLighting {
  engine::Vector3 position{0.0f};
  engine::Vector3 color{0.0f};  // colour times intensity
  float range = 1.0f;
};

/// The scene's lights as the mesh shader sees them.
struct Lighting {
  /// Point lights drawn at once; the rest of a scene's are left out.
  static constexpr int kMaxPoints = 4;
  engine::Vector3 direction{0.35f, -0.85f, 0.4f};  // the way the light travels
  engine::Vector3 color{0.85f, 0.82f, 0.75f};
  engine::Vector3 ambient{0.38f, 0.40f, 0.46f};
  std::array<PointLighting, kMaxPoints> points{};
  int pointCount = 0;
};

/// Draws MeshRenderers: built-in shapes uploaded once, and one program per kind of material
/// (lit or not, textured or not, ring or not), so that no fragment pays for a branch its
/// material does not take (software rasterisers run both sides of every branch).
///
/// Solid renderers are batched: Add collects them, Flush draws each run of equal shape,
/// program and texture as one instanced draw, placement and tint coming per instance from one
/// buffer that is sent again only when something in it changed. Renderers wholly outside the
/// camera's view are left out, and solid batches go near to far, planes last (the ground and
/// what lies flat on it are behind whatever stands there, but their nearest corner is the
/// nearest of all), so that the depth test spares a software rasteriser the shading of what is
/// hidden. Round shapes drawn small take a coarser
/// mesh whose outline lies within half a pixel of the full one. A plane that a point light reaches
/// takes a finer grid, since lighting is worked out per corner.
class MeshPainter {
 public:
  MeshPainter() = default;
  ~MeshPainter();
  MeshPainter(const MeshPainter&) = delete;
  MeshPainter& operator=(const MeshPainter&) = delete;

  /// Compiles the programs and uploads every built-in shape; false and `error` on failure.
  bool Init(std::string& error);
  /// Sets the camera, the light and the target's height in pixels for the following draws.
  void Begin(const engine::Matrix4& viewProjection, const Lighting& light, float pixelsHigh);
  /// Draws one renderer with its drawn material (white when it has none), at once.
  void Draw(const engine::MeshRenderer& r, TextureCache& textures);
  /// Queues a renderer for the next Flush.
  void Add(const engine::MeshRenderer& r, TextureCache& textures);
  /// Draws the queued renderers, one instanced draw per batch: batches gather every equal
  /// shape and material kind, or, keeping the order (see-through things), only neighbours.
  void Flush(bool keepOrder = false);
  /// Times the instance buffer was sent (it is skipped when unchanged).
  int uploads() const { return _uploads; }
  /// Draws a road ribbon; its mesh is uploaded on first sight and again when it is rebuilt.
  void DrawRoad(const engine::RoadRenderer& r, TextureCache& textures);
  int drawCalls() const { return _drawCalls; }
  /// Renderers left out since the last ResetStats because the camera cannot see them.
  int culled() const { return _culled; }
  void ResetStats() {
    _drawCalls = 0;
    _culled = 0;
  }

 private:
  struct Gpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint instancedVao = 0;  // same shape, placement and tint read per instance
    GLsizei count = 0;
  };
  struct Instance {
    float model[16];
    float normal[9];
    float color[4];
  };
  struct BatchKey {
    int primitive = 0;  // the shape at its detail: an index into _meshes
    int variant = 0;
    GLuint texture = 0;
    engine::Vector2 offset{0.0f};
    float arc = 0.0f, inner = 0.0f;  // rings only
    bool operator==(const BatchKey& o) const {
      return primitive == o.primitive && variant == o.variant && texture == o.texture && offset == o.offset &&
             arc == o.arc && inner == o.inner;
    }
    bool operator!=(const BatchKey& o) const { return !(*this == o); }
    bool operator<(const BatchKey& o) const {
      if (primitive != o.primitive) return primitive < o.primitive;
      if (variant != o.variant) return variant < o.variant;
      if (texture != o.texture) return texture < o.texture;
      if (offset.x != o.offset.x) return offset.x < o.offset.x;
      if (offset.y != o.offset.y) return offset.y < o.offset.y;
      if (arc != o.arc) return arc < o.arc;
      return inner < o.inner;
    }
  };
  struct Pending {
    BatchKey key;
    size_t order = 0;
    float depth = 0.0f;       // distance in front of the camera
    float batchDepth = 0.0f;  // of the nearest renderer of its batch
    bool ground = false;      // a plane: drawn after the batches that stand on it
    Instance instance;
  };
  struct Program {
    GLuint id = 0;
    GLint viewProj = -1, texture = -1, texOffset = -1, lightDir = -1, lightColor = -1, ambient = -1, arc = -1,
          inner = -1, pointPos = -1, pointColor = -1, pointCount = -1;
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
  static void BindShape(const Gpu& g);
  static Instance MakeInstance(const engine::Matrix4& model, const engine::Color& color);
  void MakeInstanced(Gpu& g);
  void PointInstances(GLuint buffer, size_t first);
  bool InView(const engine::Vector3& center, float radius) const;
  /// Whether a sphere meets the reach of one of the frame's point lights.
  bool InPointLight(const engine::Vector3& center, float radius) const;

  // Each built-in shape at each detail: [primitive * kDetails + detail], 0 the finest.
  static constexpr int kDetails = 4;
  static constexpr std::array<int, kDetails> kDetailSegments{engine::PrimitiveMesh::kFullSegments, 16, 12, 8};
  int DetailFor(engine::PrimitiveType type, float screenRadius) const;
  // The Plane has one quad at detail 0 and, in this slot, a grid for when a point light
  // reaches it: 32 cells a side put corners 3 units apart on the widest ground (100 units),
  // under half the reach of the smallest glow, at no cost while no light is near.
  static constexpr int kLitPlaneDetail = 1;
  static constexpr int kPlaneGridCells = 32;
  std::array<Gpu, 7 * kDetails> _meshes{};
  std::unordered_map<uint64_t, Road> _roads;  // by renderer instance id
  std::array<Program, kVariants> _programs{};
  std::array<bool, kVariants> _frameUniformsSet{};  // since the last Begin
  engine::Matrix4 _viewProj{1.0f};
  Lighting _light;
  int _drawCalls = 0;
  int _uploads = 0;
  int _culled = 0;
  std::array<float, 7> _boundRadius{};        // of each built-in shape about its origin
  std::array<engine::Vector4, 6> _frustum{};  // the view's planes, normals pointing inwards
  float _pixelsPerUnit = 1.0f;                // on screen, of a length one unit in front of the camera
  GLuint _instanceBuffer = 0;                 // the solid batches, sent only when changed
  GLuint _streamBuffer = 0;                   // see-through runs, sent for each run
  std::vector<Pending> _pending;
  std::vector<Instance> _frameInstances;
  std::vector<unsigned char> _uploaded;  // what the instance buffer holds now
};

}  // namespace render
