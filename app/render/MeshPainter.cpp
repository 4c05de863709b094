/*
 * Turns shapes and road ribbons into indexed draw calls. Init builds the shader variants and
 * uploads the shapes; after that, Begin must come before the draws of each frame, because it
 * stores the camera and light that Use hands to a program on its first use. Draw and DrawRoad
 * differ only in where their buffers come from and meet in DrawGpu, which picks the variant from
 * the material. The GL context must be current throughout, the destructor included.
 */
#include "app/render/MeshPainter.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/PrimitiveMesh.h"

namespace render {

namespace {
// The attribute locations 0, 1 and 2 are the ones Upload fills with position, normal and uv;
// change them together.
const char* kVertex = R"(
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

// One source for all variants, cut down by the defines that Init passes. In a ring, atan takes x
// before y, so the angle is 0 at the top and grows clockwise: p = (0.5, 0) gives 90, and (-0.5, 0)
// gives -90, which becomes 270. The radius is 1 at the middle of a quad's edge, so with uInner at
// 0.8 a point 0.45 from the centre (r = 0.9) stays and one at 0.3 (r = 0.6) is dropped.
const char* kFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec2 uTexOffset;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uArc;
uniform float uInner;
out vec4 fragColor;
void main() {
#ifdef RING
  // An arc of uArc degrees clockwise from the top; untextured rings are cut from the quad.
  vec2 p = vUv - 0.5;
#ifndef TEXTURED
  float r = length(p) * 2.0;
  if (r > 1.0 || r < uInner) discard;
#endif
  float a = degrees(atan(p.x, p.y));
  if (a < 0.0) a += 360.0;
  if (a > uArc) discard;
#endif
  vec4 c = uColor;
#ifdef TEXTURED
  // Textures keep the file's top row at v = 0; mesh coordinates have v = 0 at the bottom.
  c *= texture(uTexture, vec2(vUv.x + uTexOffset.x, 1.0 - (vUv.y + uTexOffset.y)));
#endif
#ifdef LIT
  vec3 n = normalize(vNormal);
  c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
#endif
  fragColor = c;
}
)";
}  // namespace

void MeshPainter::Release(Gpu& g) {
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  // Zeroed names make a second Release do nothing and let Upload create new buffers.
  g = Gpu{};
}

void MeshPainter::Upload(Gpu& g, const engine::PrimitiveMesh& mesh, GLenum usage) {
  using V = engine::PrimitiveMesh::Vertex;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(V)),
               mesh.vertices.data(), usage);
  // The vertex array records this index buffer binding, and each attribute pointer below records
  // the vertex buffer bound at that moment, so both binds must follow glBindVertexArray.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
               mesh.indices.data(), usage);
  auto stride = static_cast<GLsizei>(sizeof(V));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, uv)));
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(mesh.indices.size());
}

MeshPainter::~MeshPainter() {
  for (auto& m : _meshes) Release(m);
  for (auto& [id, road] : _roads) Release(road.gpu);
  for (auto& p : _programs)
    if (p.id) glDeleteProgram(p.id);
}

bool MeshPainter::Init(std::string& error) {
  for (int v = 0; v < kVariants; ++v) {
    std::string defines;
    if (v & kLit) defines += "#define LIT\n";
    if (v & kTextured) defines += "#define TEXTURED\n";
    if (v & kRing) defines += "#define RING\n";
    Program& p = _programs[static_cast<size_t>(v)];
    // The variant's bits are its index in _programs: 3 is lit and textured. Uniforms that a
    // variant does not use get location -1, which glUniform calls ignore.
    p.id = BuildProgram(kVertex, kFragment, error, defines);
    if (!p.id) return false;
    auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.model = u("uModel");
    p.viewProj = u("uViewProj");
    p.normal = u("uNormalMatrix");
    p.color = u("uColor");
    p.texture = u("uTexture");
    p.texOffset = u("uTexOffset");
    p.lightDir = u("uLightDir");
    p.lightColor = u("uLightColor");
    p.ambient = u("uAmbient");
    p.arc = u("uArc");
    p.inner = u("uInner");
  }

  // The slot is the PrimitiveType's value, which Draw uses as its index, so the array has to cover
  // every value of that enum.
  for (size_t i = 0; i < _meshes.size(); ++i)
    Upload(_meshes[i], engine::PrimitiveMesh::Get(static_cast<engine::PrimitiveType>(i)), GL_STATIC_DRAW);
  return true;
}

void MeshPainter::Begin(const engine::Matrix4& viewProjection, const Lighting& light) {
  _viewProj = viewProjection;
  _light = light;
  // The shader takes the direction as unit length; a zero vector cannot be normalised.
  _light.direction = glm::normalize(light.direction);
  _frameUniformsSet.fill(false);
  // Roads not drawn since the previous Begin belong to a scene that is gone (or are hidden):
  // free their buffers; one that comes back is uploaded again.
  for (auto it = _roads.begin(); it != _roads.end();) {
    // A road drawn in frame 1 but not in frame 2 has its flag cleared by the second Begin and is
    // freed by the third. Gpu has no destructor, so Release must come before the erase.
    if (!it->second.seen) {
      Release(it->second.gpu);
      it = _roads.erase(it);
    } else {
      it->second.seen = false;
      ++it;
    }
  }
}

MeshPainter::Program& MeshPainter::Use(int variant) {
  Program& p = _programs[static_cast<size_t>(variant)];
  glUseProgram(p.id);
  // Uniform values stay with their program, so the frame's camera and light are sent once per
  // variant after each Begin, not once per draw.
  if (!_frameUniformsSet[static_cast<size_t>(variant)]) {
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(_viewProj));
    glUniform3fv(p.lightDir, 1, glm::value_ptr(_light.direction));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(_light.color));
    glUniform3fv(p.ambient, 1, glm::value_ptr(_light.ambient));
    glUniform1i(p.texture, 0);
    _frameUniformsSet[static_cast<size_t>(variant)] = true;
  }
  return p;
}

void MeshPainter::Draw(const engine::MeshRenderer& r, TextureCache& textures) {
  DrawGpu(_meshes[static_cast<size_t>(r.primitive)], r.transform().localToWorldMatrix(), r.drawnMaterial(),
          textures);
}

void MeshPainter::DrawRoad(const engine::RoadRenderer& r, TextureCache& textures) {
  const engine::PrimitiveMesh& mesh = r.mesh();
  // Returning before the road is marked as seen lets a later Begin free the buffers of a road
  // whose mesh has become empty.
  if (mesh.indices.empty()) return;
  Road& road = _roads[r.instanceId()];
  road.seen = true;
  // The vao test catches a new entry, whose revision of 0 could match the mesh's own.
  if (!road.gpu.vao || road.revision != r.meshRevision()) {
    Upload(road.gpu, mesh, GL_STATIC_DRAW);
    road.revision = r.meshRevision();
  }
  // The ribbon is built in world space.
  DrawGpu(road.gpu, engine::Matrix4(1.0f), r.drawnMaterial(), textures);
}

void MeshPainter::DrawGpu(const Gpu& g, const engine::Matrix4& model, const engine::Material* material,
                          TextureCache& textures) {
  static const engine::Material kDefault;
  const engine::Material& m = material ? *material : kDefault;
  // Get may upload the image and leave it bound, so it has to run before the glBindTexture below.
  // An image that cannot be read gives null, and the surface is drawn in its plain colour.
  const Texture* tex = textures.Get(m.texture);
  bool ring = m.shader == "ring";
  // Rings are never lit. A textured material with neither special shader gives 2 | 0 | 1 = 3, and
  // an untextured ring gives 4.
  int variant = (tex ? kTextured : 0) | (ring ? kRing : 0) | (m.shader == "unlit" || ring ? 0 : kLit);
  Program& p = Use(variant);

  // The inverse transpose keeps normals perpendicular to their surface when the model is scaled
  // unevenly.
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(p.normal, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
  if (tex) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex->id);
    engine::Vector2 off = m.GetTextureOffset("_MainTex");
    glUniform2f(p.texOffset, off.x, off.y);
  }
  if (ring) {
    glUniform1f(p.arc, m.GetFloat("_Arc2", 360.0f));
    glUniform1f(p.inner, m.GetFloat("_Inner", 0.8f));
  }
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_SHORT, nullptr);
  glBindVertexArray(0);
  ++_drawCalls;
}

}  // namespace render
