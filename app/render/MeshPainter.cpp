#include "app/render/MeshPainter.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/PrimitiveMesh.h"

namespace render {

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec2 uTexOffset;
uniform int uHasTexture;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uArc;
uniform float uInner;
out vec4 fragColor;
void main() {
  if (uArc >= 0.0) {
    vec2 p = vUv - 0.5;
    float r = length(p) * 2.0;
    if (uHasTexture == 0 && (r > 1.0 || r < uInner)) discard;
    float a = degrees(atan(p.x, p.y));
    if (a < 0.0) a += 360.0;
    if (a > uArc) discard;
  }
  // Textures keep the file's top row at v = 0; mesh coordinates have v = 0 at the bottom.
  vec2 uv = vec2(vUv.x + uTexOffset.x, 1.0 - (vUv.y + uTexOffset.y));
  vec4 c = uColor * (uHasTexture == 1 ? texture(uTexture, uv) : vec4(1.0));
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    float d = max(dot(n, -uLightDir), 0.0);
    c.rgb *= uAmbient + uLightColor * d;
  }
  fragColor = c;
}
)";
}  // namespace

MeshPainter::~MeshPainter() {
  for (auto& m : _meshes) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }
  if (_program) glDeleteProgram(_program);
}

bool MeshPainter::Init(std::string& error) {
  _program = BuildProgram(kVertex, kFragment, error);
  if (!_program) return false;
  auto u = [&](const char* n) { return glGetUniformLocation(_program, n); };
  _uModel = u("uModel");
  _uViewProj = u("uViewProj");
  _uNormal = u("uNormalMatrix");
  _uColor = u("uColor");
  _uTexture = u("uTexture");
  _uTexOffset = u("uTexOffset");
  _uHasTexture = u("uHasTexture");
  _uLit = u("uLit");
  _uLightDir = u("uLightDir");
  _uLightColor = u("uLightColor");
  _uAmbient = u("uAmbient");
  _uArc = u("uArc");
  _uInner = u("uInner");

  using V = engine::PrimitiveMesh::Vertex;
  for (size_t i = 0; i < _meshes.size(); ++i) {
    const auto& mesh = engine::PrimitiveMesh::Get(static_cast<engine::PrimitiveType>(i));
    Gpu& g = _meshes[i];
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(V)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(V));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, uv)));
    g.count = static_cast<GLsizei>(mesh.indices.size());
  }
  glBindVertexArray(0);
  return true;
}

void MeshPainter::Begin(const engine::Matrix4& viewProjection, const Lighting& light) {
  glUseProgram(_program);
  glUniformMatrix4fv(_uViewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
  engine::Vector3 dir = glm::normalize(light.direction);
  glUniform3fv(_uLightDir, 1, glm::value_ptr(dir));
  glUniform3fv(_uLightColor, 1, glm::value_ptr(light.color));
  glUniform3fv(_uAmbient, 1, glm::value_ptr(light.ambient));
  glUniform1i(_uTexture, 0);
}

void MeshPainter::Draw(const engine::MeshRenderer& r, TextureCache& textures) {
  static const engine::Material kDefault;
  const engine::Material& m = r.drawnMaterial() ? *r.drawnMaterial() : kDefault;
  engine::Matrix4 model = r.transform().localToWorldMatrix();
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUseProgram(_program);
  glUniformMatrix4fv(_uModel, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(_uNormal, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4f(_uColor, m.color.r, m.color.g, m.color.b, m.color.a);
  const Texture* tex = textures.Get(m.texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex ? tex->id : textures.white().id);
  glUniform1i(_uHasTexture, tex ? 1 : 0);
  engine::Vector2 off = m.GetTextureOffset("_MainTex");
  glUniform2f(_uTexOffset, off.x, off.y);
  glUniform1i(_uLit, m.shader == "unlit" || m.shader == "ring" ? 0 : 1);
  bool ring = m.shader == "ring";
  glUniform1f(_uArc, ring ? m.GetFloat("_Arc2", 360.0f) : -1.0f);
  glUniform1f(_uInner, m.GetFloat("_Inner", 0.8f));
  const Gpu& g = _meshes[static_cast<size_t>(r.primitive)];
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  ++_drawCalls;
}

}  // namespace render
