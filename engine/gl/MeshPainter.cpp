/*
 * Draws built-in shapes and road ribbons through eight shader variants, either at once or gathered
 * into instanced batches. Init builds the programs and meshes, and Begin fixes the camera and
 * lights. Add then culls a renderer against them, picks its detail and queues it, until Flush
 * orders the queue, sends the instances and empties it. Draw and DrawRoad bypass the queue and go
 * through DrawGpu. Both paths share the shaders and the frame's uniforms, which Use sends to a
 * program on its first use after Begin, so Begin must come before the draws that depend on it.
 */
#include "engine/gl/MeshPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Transform.h"
#include "engine/render/PrimitiveMesh.h"

namespace render {

namespace {
// Placement and tint come per instance (locations 3..10): from the instance buffer for a
// batch, from constant attribute values for a single draw.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#ifdef LIT
uniform vec4 uPointPos[4];  // xyz the light, w one over its range squared
uniform vec3 uPointColor[4];
uniform int uPointCount;
#endif
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = iColor;
#ifdef LIT
  // Lit per corner: the shapes are smooth enough that the picture is the same as lighting
  // every pixel (within a step or two of 255), and a software rasteriser draws twice as fast
  // with one varying instead of a normal to interpolate and normalise per pixel.
  vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
#endif
  // Two matrix-vector products rather than a matrix product per corner.
  vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
#ifdef LIT
  vec3 light = uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
  // Point lights fade as (1 - (d / range)^2)^2: full near the light, smoothly none at its range.
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPos[i].xyz - world.xyz;
    float d2 = dot(toLight, toLight);
    float fade = clamp(1.0 - d2 * uPointPos[i].w, 0.0, 1.0);
    light += uPointColor[i] * (fade * fade * max(dot(n, toLight * inversesqrt(max(d2, 1e-4))), 0.0));
  }
  vColor.rgb *= light;
#endif
}
)";

// The arguments of atan are swapped so that the angle starts at the top and grows clockwise: p =
// (0.5, 0) gives 90 degrees, p = (-0.5, 0) gives -90, wrapped to 270, so an arc of 180 keeps the
// right half. Doubling the length puts r = 1 at the middle of the quad's edges, so the corners, at
// about 1.41, are cut. Textured rings skip the radius test and are cut by angle only.
const char* kMeshFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec2 uTexOffset;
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
  vec4 c = vColor;
#ifdef TEXTURED
  // Textures keep the file's top row at v = 0; mesh coordinates have v = 0 at the bottom.
  c *= texture(uTexture, vec2(vUv.x + uTexOffset.x, 1.0 - (vUv.y + uTexOffset.y)));
#endif
  fragColor = c;
}
)";
}  // namespace

// Resetting to an empty Gpu makes a second Release do nothing and makes a later Upload generate
// new names instead of reusing deleted ones.
void MeshPainter::Release(Gpu& g) {
  if (g.vbo) glDeleteBuffers(1, &g.vbo);
  if (g.ibo) glDeleteBuffers(1, &g.ibo);
  if (g.vao) glDeleteVertexArrays(1, &g.vao);
  if (g.instancedVao) glDeleteVertexArrays(1, &g.instancedVao);
  g = Gpu{};
}

// Describes the per-vertex attributes 0 to 2 to whichever vertex array is bound, so the caller
// binds one first. Upload and MakeInstanced both use it, which keeps the two arrays of a shape on
// the same buffers and layout.
void MeshPainter::BindShape(const Gpu& g) {
  using V = engine::PrimitiveMesh::Vertex;
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  auto stride = static_cast<GLsizei>(sizeof(V));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, uv)));
}

void MeshPainter::PointInstances(GLuint buffer, size_t first) {
  // ES 3.0 has no base instance: a batch starts where its attribute pointers say.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // A matrix takes one location per column, and the offset counts in whole instances. An Instance
  // is 16 + 9 + 4 floats, 116 bytes, so a batch starting at instance 3 reads its first model
  // column at byte 348 and its color at 348 + 100.
  const size_t base = first * sizeof(Instance);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, model) + i * 4 * sizeof(float)));
  for (GLuint i = 0; i < 3; ++i)
    glVertexAttribPointer(7 + i, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, normal) + i * 3 * sizeof(float)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(Instance, color)));
}

void MeshPainter::Upload(Gpu& g, const engine::PrimitiveMesh& mesh, GLenum usage) {
  using V = engine::PrimitiveMesh::Vertex;
  // Names are generated only once; a rebuilt road comes here again and just has its buffers'
  // contents replaced.
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(V)),
               mesh.vertices.data(), usage);
  // The index buffer binding belongs to the bound vertex array, so it must be made while g.vao is
  // bound, or the draw calls would find no indices there.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
               mesh.indices.data(), usage);
  BindShape(g);
  glBindVertexArray(0);
  g.count = static_cast<GLsizei>(mesh.indices.size());
}

// Builds a second vertex array over the same shape. It needs the buffers from Upload and an
// existing _instanceBuffer, because both are recorded here. The divisor of 1 moves attributes 3 to
// 10 on once per instance instead of once per corner; the plain array leaves them disabled, so
// DrawGpu can feed them constants.
void MeshPainter::MakeInstanced(Gpu& g) {
  glGenVertexArrays(1, &g.instancedVao);
  glBindVertexArray(g.instancedVao);
  BindShape(g);
  PointInstances(_instanceBuffer, 0);
  for (GLuint a = 3; a <= 10; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

MeshPainter::~MeshPainter() {
  for (auto& m : _meshes) Release(m);
  if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
  if (_streamBuffer) glDeleteBuffers(1, &_streamBuffer);
  for (auto& [id, road] : _roads) Release(road.gpu);
  for (auto& p : _programs)
    if (p.id) glDeleteProgram(p.id);
}

bool MeshPainter::Init(std::string& error) {
  // The loop counter is itself the set of flags: 3 is kLit | kTextured, a lit textured program. If
  // a build fails, the programs already made stay in _programs for the destructor to delete.
  for (int v = 0; v < kVariants; ++v) {
    std::string defines;
    if (v & kLit) defines += "#define LIT\n";
    if (v & kTextured) defines += "#define TEXTURED\n";
    if (v & kRing) defines += "#define RING\n";
    Program& p = _programs[static_cast<size_t>(v)];
    p.id = BuildProgram(kMeshVertex, kMeshFragment, error, defines);
    if (!p.id) return false;
    // A uniform that a variant does not use gets location -1, which the glUniform calls silently
    // ignore, so Use can set the common ones without asking which variant it has.
    auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.viewProj = u("uViewProj");
    p.texture = u("uTexture");
    p.texOffset = u("uTexOffset");
    p.lightDir = u("uLightDir");
    p.lightColor = u("uLightColor");
    p.ambient = u("uAmbient");
    p.arc = u("uArc");
    p.inner = u("uInner");
    p.pointPos = u("uPointPos");
    p.pointColor = u("uPointColor");
    p.pointCount = u("uPointCount");
  }

  glGenBuffers(1, &_instanceBuffer);
  glGenBuffers(1, &_streamBuffer);
  for (size_t i = 0; i < _boundRadius.size(); ++i) {
    const auto type = static_cast<engine::PrimitiveType>(i);
    const engine::PrimitiveMesh& mesh = engine::PrimitiveMesh::Get(type);
    float r2 = 0.0f;
    // The radius is measured from the shape's origin, not from the middle of its corners, because
    // Add centers the bounding sphere on the model's translation.
    for (const auto& v : mesh.vertices) r2 = std::max(r2, glm::dot(v.position, v.position));
    _boundRadius[i] = std::sqrt(r2);
    for (int d = 0; d < kDetails; ++d) {
      Gpu& g = _meshes[i * kDetails + static_cast<size_t>(d)];
      // Detail 0 exists for every shape. Asking DetailFor about a radius of 0 gives 3 for the
      // round shapes and 0 for the rest, so it serves here as the test for having coarser meshes.
      // Slots skipped by the last branch stay empty, and Add must never pick them.
      if (d == 0)
        Upload(g, mesh, GL_STATIC_DRAW);
      else if (type == engine::PrimitiveType::Plane && d == kLitPlaneDetail)
        Upload(g, engine::PrimitiveMesh::PlaneGrid(kPlaneGridCells), GL_STATIC_DRAW);
      else if (DetailFor(type, 0.0f) > 0)
        Upload(g, engine::PrimitiveMesh::Build(type, kDetailSegments[static_cast<size_t>(d)]),
               GL_STATIC_DRAW);
      else
        continue;
      MakeInstanced(g);
    }
  }
  return true;
}

void MeshPainter::Begin(const engine::Matrix4& viewProjection, const Lighting& light, float pixelsHigh) {
  _viewProj = viewProjection;
  // The length of the second row is the projection's vertical scale, and clip space spans 2 units
  // over the target's height, hence the half. With a 90 degree view (scale 1) and 600 pixels this
  // gives 300: a sphere of radius 0.5 at depth 10 covers 300 * 0.5 / 10 = 15 pixels and takes
  // detail 1.
  _pixelsPerUnit = glm::length(engine::Vector3(glm::row(viewProjection, 1))) * pixelsHigh * 0.5f;
  // The planes of the clip volume -w <= x, y, z <= w, taken back to the world.
  const engine::Matrix4 t = glm::transpose(viewProjection);
  // Transposing turned rows into columns, so t[3] is the row that yields w. The condition -w <= x
  // becomes (t[3] + t[0]) . p >= 0, and x <= w becomes the same with a minus.
  for (int axis = 0; axis < 3; ++axis) {
    _frustum[static_cast<size_t>(axis * 2)] = t[3] + t[axis];
    _frustum[static_cast<size_t>(axis * 2 + 1)] = t[3] - t[axis];
  }
  // Only with a normal of length 1 is the plane's value a distance in world units, which InView
  // compares with a radius.
  for (auto& plane : _frustum) plane /= glm::length(engine::Vector3(plane));
  _light = light;
  _light.direction = glm::normalize(light.direction);
  _frameUniformsSet.fill(false);
  // Roads not drawn since the previous Begin belong to a scene that is gone (or are hidden):
  // free their buffers; one that comes back is uploaded again.
  for (auto it = _roads.begin(); it != _roads.end();) {
    // The flag gives a road one whole frame of grace: drawn in one frame, it survives the next
    // Begin with the flag cleared and is freed at the one after unless DrawRoad has set it again.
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
  // Uniform values stay with their program, so one upload per variant lasts until Begin clears the
  // flags. A variant that is not used in a frame costs nothing.
  if (!_frameUniformsSet[static_cast<size_t>(variant)]) {
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(_viewProj));
    glUniform3fv(p.lightDir, 1, glm::value_ptr(_light.direction));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(_light.color));
    glUniform3fv(p.ambient, 1, glm::value_ptr(_light.ambient));
    glUniform1i(p.texture, 0);
    if (variant & kLit) {
      std::array<float, 4 * Lighting::kMaxPoints> pos{};
      std::array<float, 3 * Lighting::kMaxPoints> color{};
      for (size_t i = 0; i < static_cast<size_t>(_light.pointCount); ++i) {
        const PointLighting& pl = _light.points[i];
        pos[i * 4] = pl.position.x;
        pos[i * 4 + 1] = pl.position.y;
        pos[i * 4 + 2] = pl.position.z;
        // The shader multiplies the squared distance by this, which saves it a root and a
        // division. Range 5 gives 0.04: at distance 5 the fade is 1 - 25 * 0.04 = 0.
        pos[i * 4 + 3] = 1.0f / (pl.range * pl.range);
        color[i * 3] = pl.color.x;
        color[i * 3 + 1] = pl.color.y;
        color[i * 3 + 2] = pl.color.z;
      }
      glUniform4fv(p.pointPos, Lighting::kMaxPoints, pos.data());
      glUniform3fv(p.pointColor, Lighting::kMaxPoints, color.data());
      glUniform1i(p.pointCount, _light.pointCount);
    }
    _frameUniformsSet[static_cast<size_t>(variant)] = true;
  }
  return p;
}

int MeshPainter::DetailFor(engine::PrimitiveType type, float screenRadius) const {
  if (type != engine::PrimitiveType::Sphere && type != engine::PrimitiveType::Capsule &&
      type != engine::PrimitiveType::Cylinder && type != engine::PrimitiveType::Cone)
    return 0;
  // A circle of radius r drawn with n sides strays r (1 - cos(pi / n)) from the true outline:
  // under half a pixel for 16 sides up to r = 26 px, for 12 up to 14 px, for 8 up to 6 px.
  if (screenRadius < 6.0f) return 3;
  if (screenRadius < 14.0f) return 2;
  if (screenRadius < 26.0f) return 1;
  return 0;
}

// Takes the finest mesh and does no culling; the renderer is drawn even when it is out of view.
void MeshPainter::Draw(const engine::MeshRenderer& r, TextureCache& textures) {
  DrawGpu(_meshes[static_cast<size_t>(r.primitive) * kDetails], r.transform().localToWorldMatrix(),
          r.drawnMaterial(), textures);
}

MeshPainter::Instance MeshPainter::MakeInstance(const engine::Matrix4& model, const engine::Color& color) {
  Instance in;
  std::memcpy(in.model, glm::value_ptr(model), sizeof in.model);
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
  // stretching x by 2 halves the normal's x part. The model's 3x3 part must be invertible, so no
  // axis may be scaled to 0. The shader normalizes the result.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  std::memcpy(in.normal, glm::value_ptr(normal), sizeof in.normal);
  in.color[0] = color.r;
  in.color[1] = color.g;
  in.color[2] = color.b;
  in.color[3] = color.a;
  return in;
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, a center 3 units
// outside is culled and one 1 unit outside is kept. A sphere near a corner of the view may pass
// although nothing of it shows, which costs a draw but loses nothing.
bool MeshPainter::InView(const engine::Vector3& center, float radius) const {
  for (const auto& plane : _frustum)
    if (glm::dot(engine::Vector3(plane), center) + plane.w < -radius) return false;
  return true;
}

bool MeshPainter::InPointLight(const engine::Vector3& center, float radius) const {
  for (size_t i = 0; i < static_cast<size_t>(_light.pointCount); ++i) {
    // Two spheres overlap when their centers are closer than the sum of their radii; comparing
    // squares avoids the root. Radius 2 and range 5 reach 7, so a squared distance of 36 passes
    // and 49 does not, as the light has faded to nothing there.
    const float reach = radius + _light.points[i].range;
    if (glm::distance2(center, _light.points[i].position) < reach * reach) return true;
  }
  return false;
}

void MeshPainter::Add(const engine::MeshRenderer& r, TextureCache& textures) {
  static const engine::Material kDefault;
  const engine::Matrix4 model = r.transform().localToWorldMatrix();
  const engine::Vector3 center(model[3]);
  // The largest axis scale is applied to the whole radius, so the sphere still encloses an
  // unevenly scaled shape.
  const float radius =
      _boundRadius[static_cast<size_t>(r.primitive)] *
      std::max({glm::length(engine::Vector3(model[0])), glm::length(engine::Vector3(model[1])),
                glm::length(engine::Vector3(model[2]))});
  if (!InView(center, radius)) {
    ++_culled;
    return;
  }
  // This is the w of the center in clip space, which under a perspective projection is the
  // distance along the view direction.
  const float depth = glm::dot(glm::row(_viewProj, 3), engine::Vector4(center, 1.0f));
  const engine::Material& m = r.drawnMaterial() ? *r.drawnMaterial() : kDefault;
  Pending p;
  const Texture* tex = textures.Get(m.texture);
  const bool ring = m.shader == "ring";
  // Nearer than the near plane's distance the size is unknown: full detail.
  const float screenRadius = depth > 1e-3f ? radius * _pixelsPerUnit / depth : 1e9f;
  // A plane in a point light's reach takes the grid, so that the light shows between its corners.
  const int detail = r.primitive == engine::PrimitiveType::Plane
                         ? (InPointLight(center, radius) ? kLitPlaneDetail : 0)
                         : DetailFor(r.primitive, screenRadius);
  // Detail is part of the key, so near and far copies of one round shape fall into separate
  // batches: primitive 2 at detail 1 is mesh 9.
  p.key.primitive = static_cast<int>(r.primitive) * kDetails + detail;
  p.key.variant = (tex ? kTextured : 0) | (ring ? kRing : 0) | (m.shader == "unlit" || ring ? 0 : kLit);
  p.key.texture = tex ? tex->id : 0;
  // Offset, arc and inner are filled in only where the program reads them. Otherwise materials
  // that look the same would differ in key and split a batch.
  if (tex) p.key.offset = m.GetTextureOffset("_MainTex");
  if (ring) {
    p.key.arc = m.GetFloat("_Arc2", 360.0f);
    p.key.inner = m.GetFloat("_Inner", 0.8f);
  }
  p.order = _pending.size();
  p.depth = depth;
  p.ground = r.primitive == engine::PrimitiveType::Plane;
  p.instance = MakeInstance(model, m.color);
  _pending.push_back(p);
}

void MeshPainter::Flush(bool keepOrder) {
  if (_pending.empty()) return;
  // Equal shapes with equal programs and textures go together, near to far within a batch and
  // batches by their nearest renderer. See-through ones keep their far-to-near order: only
  // neighbours merge.
  if (!keepOrder) {
    // The first sort makes equal keys adjacent with the nearest in front, so the loop below can
    // take a batch's depth from its first entry. With A at depths 5 and 9 and B at 3 and 20, the
    // batches get 5 and 3, and the second sort puts both B's before both A's.
    std::sort(_pending.begin(), _pending.end(), [](const Pending& a, const Pending& b) {
      if (a.key != b.key) return a.key < b.key;
      if (a.depth != b.depth) return a.depth < b.depth;
      return a.order < b.order;
    });
    for (size_t i = 0; i < _pending.size();) {
      size_t j = i;
      while (j < _pending.size() && _pending[j].key == _pending[i].key) ++j;
      for (size_t k = i; k < j; ++k) _pending[k].batchDepth = _pending[i].depth;
      i = j;
    }
    // Stable: batches of equal nearest depth stay whole, in key order.
    std::stable_sort(_pending.begin(), _pending.end(), [](const Pending& a, const Pending& b) {
      // Ground entries sort last whatever their depth. Entries of one batch share a primitive and
      // a batchDepth, so this order cannot tear a batch apart.
      if (a.ground != b.ground) return b.ground;
      return a.batchDepth < b.batchDepth;
    });
  }
  _frameInstances.clear();
  // Instances are laid out in the final order of _pending, so an index into one is an index into
  // the other; the draw loop relies on this.
  for (const Pending& p : _pending) _frameInstances.push_back(p.instance);
  const size_t bytes = _frameInstances.size() * sizeof(Instance);
  // See-through runs have a buffer of their own, because writing them into _instanceBuffer would
  // make _uploaded a false record of its contents and the comparison below would skip a needed
  // upload.
  const GLuint buffer = keepOrder ? _streamBuffer : _instanceBuffer;
  if (keepOrder) {
    glBindBuffer(GL_ARRAY_BUFFER, _streamBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), _frameInstances.data(), GL_STREAM_DRAW);
  } else if (bytes != _uploaded.size() || std::memcmp(_uploaded.data(), _frameInstances.data(), bytes) != 0) {
    // Scenery that stands still gives the same buffer frame after frame: it is sent once.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), _frameInstances.data(), GL_DYNAMIC_DRAW);
    // Instance is made of floats alone, so comparing bytes is enough. The bytes follow the sorted
    // order, so a camera move that reorders or culls renderers also causes a new upload.
    _uploaded.assign(reinterpret_cast<const unsigned char*>(_frameInstances.data()),
                     reinterpret_cast<const unsigned char*>(_frameInstances.data()) + bytes);
    ++_uploads;
  }
  for (size_t i = 0; i < _pending.size();) {
    size_t j = i;
    while (j < _pending.size() && _pending[j].key == _pending[i].key) ++j;
    const BatchKey& k = _pending[i].key;
    Program& p = Use(k.variant);
    if (k.texture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, k.texture);
      glUniform2f(p.texOffset, k.offset.x, k.offset.y);
    }
    if (k.variant & kRing) {
      glUniform1f(p.arc, k.arc);
      glUniform1f(p.inner, k.inner);
    }
    const Gpu& g = _meshes[static_cast<size_t>(k.primitive)];
    glBindVertexArray(g.instancedVao);
    // Index i is also the batch's first instance. The pointers are stored in the shape's vertex
    // array, so they are set again for each batch, after that array is bound.
    PointInstances(buffer, i);
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(j - i));
    ++_drawCalls;
    i = j;
  }
  glBindVertexArray(0);
  _pending.clear();
}

void MeshPainter::DrawRoad(const engine::RoadRenderer& r, TextureCache& textures) {
  const engine::PrimitiveMesh& mesh = r.mesh();
  if (mesh.indices.empty()) return;
  Road& road = _roads[r.instanceId()];
  // Set even when nothing needs uploading, since the next Begin frees roads without it. A road
  // with an empty mesh returns earlier and so loses its buffers in time.
  road.seen = true;
  // A new entry has revision 0, which could equal the renderer's, so a missing vertex array is
  // tested as well.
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
  const Texture* tex = textures.Get(m.texture);
  bool ring = m.shader == "ring";
  int variant = (tex ? kTextured : 0) | (ring ? kRing : 0) | (m.shader == "unlit" || ring ? 0 : kLit);
  Program& p = Use(variant);

  const Instance one = MakeInstance(model, m.color);
  // Constant attribute values belong to the context, not to a vertex array, so they may be set
  // before g.vao is bound. They take effect because that array has locations 3 to 10 disabled.
  for (GLuint i = 0; i < 4; ++i) glVertexAttrib4fv(3 + i, one.model + 4 * i);
  for (GLuint i = 0; i < 3; ++i) glVertexAttrib3fv(7 + i, one.normal + 3 * i);
  glVertexAttrib4fv(10, one.color);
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
