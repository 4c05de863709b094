#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/gl/Font.h"
#include "engine/gl/LinePainter.h"
#include "engine/gl/MeshPainter.h"
#include "engine/gl/ParticlePainter.h"
#include "engine/gl/QuadBatch.h"
#include "engine/gl/TextureCache.h"
#include "engine/input/KeyToggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace render {

/// Draws the engine's scenes with OpenGL ES 3.0: the 3D world from the main camera (lit
/// meshes, then sprites, particles and world-space canvases back to front), then the
/// screen-space interface on top. Reads engine data components only and never changes them.
/// F6 switches red outlines of every collider on and off over the world (a debugging view;
/// off at the start, so pictures show it only when asked for).
class GlRenderer {
 public:
  /// Needs a current GL context; false and `error` when a program cannot be made (a missing
  /// font only costs the text).
  bool Init(std::string& error);
  /// Draws one frame of the current engine into the bound framebuffer of `width` x `height`:
  /// the world at Screen::renderScale() of that size, stretched over it, then the interface
  /// at the full size.
  void DrawFrame(int width, int height);
  /// Draw calls of the last frame, the diagnostic overlay not counted.
  int drawCalls() const { return _lastDrawCalls; }
  /// Of those, the mesh draws (the rest draw quads: sprites, particles, interface, text).
  int meshDrawCalls() const { return _lastMeshCalls; }
  /// Whether the collider outlines were drawn in the last frame.
  bool colliderOutlines() const { return _outlineSwitch.on(); }
  /// Lines printed at the top-left corner over everything (diagnostics such as the frame rate).
  void SetOverlay(std::vector<std::string> lines) { _overlay = std::move(lines); }
  /// World-space labels (prices over zones, names over places) whose font would show smaller
  /// than this many pixels grow, each as a whole, to this size (at most kMaxWorldLabelGrowth
  /// times); 0, the default, draws them as authored. The page sets it from CSS pixels, so a
  /// label stays readable in landscape, where the camera shows more of the world.
  void SetMinimumWorldTextPixels(float pixels) { _minWorldTextPixels = pixels; }
  static constexpr float kMaxWorldLabelGrowth = 3.0f;

 private:
  void DrawWorld(engine::Camera& camera, const std::vector<engine::Scene*>& scenes,
                 const std::vector<engine::UiDrawItem>& ui);
  void DrawColliderOutlines(const engine::Camera& camera, const std::vector<engine::Scene*>& scenes);
  void DrawScreenUi(const std::vector<engine::UiDrawItem>& ui, int width, int height);
  /// How much each world-space canvas grows to meet the minimum text size (absent: not at all).
  std::vector<std::pair<const engine::Canvas*, float>> WorldLabelGrowth(
      const std::vector<engine::UiDrawItem>& items, const engine::Matrix4& viewProj) const;
  void DrawOverlay(int width, int height);
  /// Makes the offscreen target the world is drawn into below full size; false when the GL
  /// cannot, and the world is then drawn at full size.
  bool EnsureTarget(int width, int height);
  /// The first enabled directional light (or the default sun) and the point lights nearest
  /// to what the camera looks at.
  Lighting FindLight(const std::vector<engine::Scene*>& scenes, const engine::Camera& camera) const;

  MeshPainter _meshes;
  ParticlePainter _particles;
  QuadBatch _quads;
  LinePainter _lines;
  engine::KeyToggle _outlineSwitch{engine::Key::F6};
  std::vector<engine::Vector3> _outlineEnds;
  TextureCache _textures;
  Font _regular, _bold;
  bool _hasFont = false;
  float _minWorldTextPixels = 0.0f;
  const AtlasPlace* _boldPlace = nullptr;  // the interface font's glyphs in the atlas
  std::vector<std::string> _overlay;
  int _lastDrawCalls = 0;
  int _lastMeshCalls = 0;
  float _worldPixelsHigh = 0.0f;  // height the world is drawn at this frame
  struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;  // color: a texture; depth: a renderbuffer
    int width = 0, height = 0;
    bool failed = false;  // incomplete once: not tried again
  } _target;
};

}  // namespace render
