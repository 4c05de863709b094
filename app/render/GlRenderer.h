#pragma once
#include <string>
#include <vector>

#include "app/render/Font.h"
#include "app/render/MeshPainter.h"
#include "app/render/QuadBatch.h"
#include "app/render/TextureCache.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace render {

/// Draws the engine's scenes with OpenGL ES 3.0: the 3D world from the main camera, then the
/// screen-space interface on top. Reads engine data components only and never changes them.
class GlRenderer {
 public:
  /// Needs a current GL context; false and `error` when a program or font cannot be made.
  bool Init(std::string& error);
  /// Draws one frame of the current engine into the bound framebuffer of `width` x `height`
  /// pixels; `time` is the real time in seconds (for animated effects that the simulation
  /// does not own).
  void DrawFrame(int width, int height, double time);
  /// Draw calls of the last frame.
  int drawCalls() const { return _lastDrawCalls; }
  /// Lines printed at the top-left corner over everything (diagnostics such as the frame rate).
  void SetOverlay(std::vector<std::string> lines) { _overlay = std::move(lines); }

  /// Adds the quads of a line of plain text with its left end on the baseline at (x, y),
  /// in the batch's pixel space; returns the advance.
  float AddText(const std::string& text, float x, float y, float pixelSize, const engine::Color& color,
                bool bold = false);

 private:
  void DrawWorld(engine::Camera& camera, const std::vector<engine::Scene*>& scenes);
  void DrawOverlay(int width, int height);

  MeshPainter _meshes;
  QuadBatch _quads;
  TextureCache _textures;
  Font _regular, _bold;
  bool _hasFont = false;
  std::vector<std::string> _overlay;
  int _lastDrawCalls = 0;
};

}  // namespace render
