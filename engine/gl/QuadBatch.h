#pragma once
#include <array>
#include <vector>

#include "engine/gl/Gl.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace render {

/// Collects textured, colored quads and draws them in as few calls as the texture changes
/// allow: sprites, camera-facing billboards, interface images and text all go through it.
class QuadBatch {
 public:
  /// How the bound texture is read.
  enum class Mode { Rgba = 0, AlphaOnly = 1 };
  /// Texture coordinates of a quad: left, top, right, bottom (v = 0 is the picture's top).
  struct Uv {
    float u0 = 0.0f, vTop = 0.0f, u1 = 1.0f, vBottom = 1.0f;
  };

  QuadBatch() = default;
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  /// Compiles the program and makes the buffers; false and `error` on failure.
  bool Init(std::string& error);
  /// Starts a run of quads drawn with `matrix` (world-to-clip or pixels-to-clip).
  void Begin(const engine::Matrix4& matrix);
  /// Binds a texture for the next quads; flushes when it differs from the current one.
  void SetTexture(GLuint texture, Mode mode = Mode::Rgba);
  /// Makes the next quads read their texture at full size only (glyphs of a font that has no
  /// reduced sizes, sharing a texture with pictures that do); does not flush.
  void SetSharp(bool sharp) { _bias = sharp ? -16.0f : 0.0f; }
  /// Clips the next quads to a ring arc of `degrees` clockwise from the top (< 0: no clip).
  void SetArc(float degrees);
  /// Adds a quad from its corners bottom-left, bottom-right, top-right, top-left.
  void Add(const engine::Vector3 corners[4], const Uv& uv, const engine::Color& color);
  /// Adds one triangle with its own texture coordinates (fills that cut a picture).
  void AddTriangle(const engine::Vector3 p[3], const engine::Vector2 uv[3], const engine::Color& color);
  /// Adds an axis-aligned rectangle in the batch's plane z = 0.
  void AddRect(float x0, float y0, float x1, float y1, const Uv& uv, const engine::Color& color);
  /// Draws what was collected.
  void Flush();
  /// Draw calls issued since the last ResetStats.
  int drawCalls() const { return _drawCalls; }
  void ResetStats() { _drawCalls = 0; }

 private:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a, bias;
  };
  float _bias = 0.0f;
  std::vector<Vertex> _vertices;
  struct Program {
    GLuint id = 0;
    GLint matrix = -1, texture = -1, arc = -1;
  };
  std::array<Program, 4> _programs{};
  GLuint _vao = 0, _vbo = 0, _ibo = 0;
  GLuint _texture = 0;
  Mode _mode = Mode::Rgba;
  float _arc = -1.0f;
  engine::Matrix4 _matrix{1.0f};
  int _drawCalls = 0;
};

}  // namespace render
