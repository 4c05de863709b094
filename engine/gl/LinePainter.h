#pragma once
#include <string>
#include <vector>

#include "engine/gl/Gl.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace render {

/// Draws world-space line segments in one color: debugging views such as collider outlines.
/// Parts hidden behind the scene are drawn too, fainter, so that an outline inside a mesh (a
/// trunk's collider) still shows where it is.
class LinePainter {
 public:
  LinePainter() = default;
  ~LinePainter();
  LinePainter(const LinePainter&) = delete;
  LinePainter& operator=(const LinePainter&) = delete;

  /// Compiles the program and makes the buffer; false and `error` on failure.
  bool Init(std::string& error);
  /// Draws the segments (two points each) seen through `viewProjection`: `color` where they
  /// are in front of the scene, a third of its opacity where they are behind it.
  void Draw(const std::vector<engine::Vector3>& lineEnds, const engine::Matrix4& viewProjection,
            const engine::Color& color);
  int drawCalls() const { return _drawCalls; }
  void ResetStats() { _drawCalls = 0; }

 private:
  GLuint _program = 0, _vao = 0, _vbo = 0;
  GLint _matrix = -1, _color = -1;
  int _drawCalls = 0;
};

}  // namespace render
