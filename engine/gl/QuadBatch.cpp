/*
 * Gathers quads in CPU memory and sends them to GL as one indexed draw when something the whole
 * draw shares is about to change: the matrix, the texture, its read mode or the arc. The setters
 * therefore flush before they store a new value, while color and mip bias travel in each vertex
 * and may vary inside a batch. Init has to succeed before the first draw, since it builds the
 * programs and the fixed index buffer that Flush relies on. Quads added last stay in memory until
 * one more Flush.
 */
#include "engine/gl/QuadBatch.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {
// Quads per draw call; indices are 16-bit.
constexpr size_t kMaxQuads = 4096;

const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aBias;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
out float vBias;
void main() {
  vUv = aUv;
  vColor = aColor;
  vBias = aBias;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// The arc angle is measured about uv (0.5, 0.5), so it counts on coordinates that span 0..1. The
// right edge (1, 0.5) gives p = (0.5, 0) and 90 degrees; the left edge gives -90, which wraps to
// 270.
const char* kQuadFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vBias;
uniform sampler2D uTexture;
uniform float uArc;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv, vBias);
#ifdef ALPHA_ONLY
  vec4 c = vec4(vColor.rgb, vColor.a * t.r);
#else
  vec4 c = vColor * t;
#endif
#ifdef ARC
  // Angle clockwise from the top of the quad, 0..360.
  vec2 p = vec2(vUv.x - 0.5, 0.5 - vUv.y);
  float a = degrees(atan(p.x, p.y));
  if (a < 0.0) a += 360.0;
  if (a > uArc) discard;
#endif
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";
}  // namespace

// Needs the GL context still current. A zero name means Init never got as far as making that
// object.
QuadBatch::~QuadBatch() {
  for (auto& p : _programs)
    if (p.id) glDeleteProgram(p.id);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_ibo) glDeleteBuffers(1, &_ibo);
  if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool QuadBatch::Init(std::string& error) {
  // One program per way of reading the texture, with and without the arc clip.
  for (size_t v = 0; v < _programs.size(); ++v) {
    std::string defines = std::string(v & 1 ? "#define ALPHA_ONLY\n" : "") + (v & 2 ? "#define ARC\n" : "");
    Program& p = _programs[v];
    p.id = BuildProgram(kQuadVertex, kQuadFragment, error, defines);
    // Programs built before the failing one keep their ids and are released by the destructor.
    if (!p.id) return false;
    p.matrix = glGetUniformLocation(p.id, "uMatrix");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    // Variants without ARC do not use uArc, so this is -1 there, and GL silently ignores a uniform
    // set at -1.
    p.arc = glGetUniformLocation(p.id, "uArc");
  }

  std::vector<uint16_t> indices;
  indices.reserve(kMaxQuads * 6);
  for (size_t q = 0; q < kMaxQuads; ++q) {
    // Quad q owns vertices 4q to 4q + 3: quad 2 gives 8, 9, 10, 8, 10, 11. The highest index is
    // 4096 * 4 - 1 = 16383, well within 16 bits.
    auto b = static_cast<uint16_t>(q * 4);
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(b + k));
  }
  glGenVertexArrays(1, &_vao);
  glBindVertexArray(_vao);
  glGenBuffers(1, &_vbo);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kMaxQuads * 4 * sizeof(Vertex)), nullptr,
               GL_STREAM_DRAW);
  glGenBuffers(1, &_ibo);
  // The vertex array records this binding, so it must be made while _vao is bound; Flush then gets
  // the indices by binding _vao alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, bias)));
  glBindVertexArray(0);
  _vertices.reserve(kMaxQuads * 4);
  return true;
}

void QuadBatch::Begin(const engine::Matrix4& matrix) {
  // Quads collected so far belong to the old matrix and must be drawn with it.
  Flush();
  _matrix = matrix;
}

void QuadBatch::SetTexture(GLuint texture, Mode mode) {
  if (texture == _texture && mode == _mode) return;
  Flush();
  _texture = texture;
  _mode = mode;
}

void QuadBatch::SetArc(float degrees) {
  // Every negative value becomes -1, so a change from -1 to -5 compares equal and does not split
  // the batch.
  if (degrees < 0.0f) degrees = -1.0f;
  if (degrees == _arc) return;
  Flush();
  _arc = degrees;
}

void QuadBatch::Add(const engine::Vector3 c[4], const Uv& uv, const engine::Color& k) {
  // Checking before the push is enough, because each add appends exactly four vertices. Going past
  // the limit would need indices that the index buffer does not hold.
  if (_vertices.size() >= kMaxQuads * 4) Flush();
  const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
  const float vs[4] = {uv.vBottom, uv.vBottom, uv.vTop, uv.vTop};
  for (int i = 0; i < 4; ++i)
    _vertices.push_back({c[i].x, c[i].y, c[i].z, us[i], vs[i], k.r, k.g, k.b, k.a, _bias});
}

void QuadBatch::AddTriangle(const engine::Vector3 p[3], const engine::Vector2 uv[3], const engine::Color& k) {
  if (_vertices.size() >= kMaxQuads * 4) Flush();
  // A quad whose last corner repeats the third: its second triangle has no area.
  for (int i : {0, 1, 2, 2})
    _vertices.push_back({p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, k.r, k.g, k.b, k.a, _bias});
}

void QuadBatch::AddRect(float x0, float y0, float x1, float y1, const Uv& uv, const engine::Color& color) {
  const engine::Vector3 c[4] = {{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x1, y1, 0.0f}, {x0, y1, 0.0f}};
  Add(c, uv, color);
}

void QuadBatch::Flush() {
  if (_vertices.empty()) return;
  // Same numbering as the bits of v in Init: AlphaOnly with an arc of 90 picks 1 + 2 = 3, the
  // program with both defines.
  const Program& p =
      _programs[static_cast<size_t>(_mode == Mode::AlphaOnly ? 1 : 0) + (_arc >= 0.0f ? 2 : 0)];
  glUseProgram(p.id);
  glUniformMatrix4fv(p.matrix, 1, GL_FALSE, glm::value_ptr(_matrix));
  glUniform1i(p.texture, 0);
  glUniform1f(p.arc, _arc);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  // Fresh storage of just the size needed, rather than writing into storage that draws still
  // in flight read from (which would make the driver wait for them).
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
               GL_STREAM_DRAW);
  // Four vertices become six indices: 3 quads are 12 / 4 * 6 = 18.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_vertices.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  ++_drawCalls;
  // Clearing keeps the reserved capacity, so the next batch fills without allocating.
  _vertices.clear();
}

}  // namespace render
