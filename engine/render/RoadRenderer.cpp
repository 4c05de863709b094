#include "engine/render/RoadRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/content/Codec.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
// Indices are 16-bit; a road this long would need a second buffer, which no level comes near.
constexpr size_t kMaxVertices = 65535;

// Square to the direction of travel in the ground plane: +X for a road running along +Z.
Vector3 SideOf(const Vector3& direction) {
  Vector3 side = Vec3::Normalized(glm::cross(Vec3::up, direction));
  return side == Vec3::zero ? Vec3::right : side;
}
}  // namespace

RoadRenderer::Key RoadRenderer::CurrentKey() const {
  Key k;
  k.width = width;
  k.lift = lift;
  k.step = step;
  k.tiling = tiling;
  k.capSegments = capSegments;
  if (const PathCurve* p = path.get()) {
    k.pointsVersion = p->pointsVersion();
    k.spacing = p->spacing;
    k.pathToWorld = p->transform().localToWorldMatrix();
    k.pathId = p->instanceId();
  }
  return k;
}

const PrimitiveMesh& RoadRenderer::mesh() const {
  Key k = CurrentKey();
  if (!_built || !(k == _builtKey)) {
    _builtKey = std::move(k);
    _built = true;
    Build();
    ++_revision;
  }
  return _mesh;
}

uint64_t RoadRenderer::meshRevision() const {
  mesh();
  return _revision;
}

void RoadRenderer::Build() const {
  _mesh.vertices.clear();
  _mesh.indices.clear();
  const PathCurve* p = path.get();
  if (!p || width <= 0.0f) return;
  const float length = p->length();
  const float half = width * 0.5f;
  const Vector3 lifted = Vec3::up * lift;
  using V = PrimitiveMesh::Vertex;
  auto& verts = _mesh.vertices;
  auto& idx = _mesh.indices;

  // Sections at even distances, the last exactly on the end; the segment count is capped so
  // the vertex count stays inside the index range whatever the step.
  const int caps = std::max(capSegments, 0);
  const size_t capVerts = caps > 0 ? 2u * static_cast<size_t>(caps + 2) : 0u;
  const float stepLen = step > 1e-3f ? step : 0.25f;
  int sections = std::max(1, static_cast<int>(std::ceil(length / stepLen)));
  sections = std::min(sections, static_cast<int>((kMaxVertices - capVerts) / 2) - 1);
  const float used = length / static_cast<float>(sections);

  auto at = [&](float d, Vector3& centre, Vector3& dir) {
    centre = p->GetPointAtDistance(d, EndOfPathInstruction::Stop) + lifted;
    dir = p->GetDirectionAtDistance(d, EndOfPathInstruction::Stop);
    dir.y = 0.0f;
    dir = Vec3::Normalized(dir);
    if (dir == Vec3::zero) dir = Vec3::forward;
  };
  for (int i = 0; i <= sections; ++i) {
    float d = i == sections ? length : used * static_cast<float>(i);
    Vector3 c, dir;
    at(d, c, dir);
    Vector3 side = SideOf(dir);
    float v = d * tiling;
    verts.push_back(V{c - side * half, Vec3::up, {0.0f, v}});
    verts.push_back(V{c + side * half, Vec3::up, {1.0f, v}});
  }
  for (int i = 0; i < sections; ++i) {
    auto l0 = static_cast<uint16_t>(2 * i), r0 = static_cast<uint16_t>(l0 + 1);
    auto l1 = static_cast<uint16_t>(l0 + 2), r1 = static_cast<uint16_t>(l0 + 3);
    // Clockwise seen from above: cross(l1 - l0, r0 - l0) points up.
    idx.insert(idx.end(), {l0, l1, r0, r0, l1, r1});
  }

  // A half-disc beyond each end, sweeping from one edge round to the other, so the ribbon's
  // ends are round like a worn track instead of cut straight.
  auto cap = [&](float d, float outward) {
    Vector3 c, dir;
    at(d, c, dir);
    Vector3 side = SideOf(dir);
    auto centre = static_cast<uint16_t>(verts.size());
    verts.push_back(V{c, Vec3::up, {0.5f, d * tiling}});
    for (int k = 0; k <= caps; ++k) {
      float a = kPi * static_cast<float>(k) / static_cast<float>(caps);
      // outward -1 (start): from +side through -dir to -side; +1 (end): from -side through +dir.
      Vector3 o = (outward < 0.0f ? side : -side) * std::cos(a) + dir * (outward * std::sin(a));
      float across = glm::dot(o, side);
      verts.push_back(
          V{c + o * half, Vec3::up, {0.5f + 0.5f * across, (d + outward * half * std::sin(a)) * tiling}});
    }
    for (int k = 0; k < caps; ++k) {
      auto a = static_cast<uint16_t>(centre + 1 + k);
      idx.insert(idx.end(), {centre, a, static_cast<uint16_t>(a + 1)});
    }
  };
  if (caps > 0) {
    cap(0.0f, -1.0f);
    cap(length, 1.0f);
  }
  assert(verts.size() <= kMaxVertices);
}

void RoadRenderer::Bind(Binder<RoadRenderer>& b) {
  b.Base<Renderer>();
  b.Field("path", &RoadRenderer::path);
  b.Required();
  auto positive = [&b](const char* what) {
    FieldInfo& f = b.info().fields.back();
    f.read = [read = f.read, what](void* self, const Json& j, ReadContext& c) {
      read(self, j, c);
      if (j.is_number() && !(j.get<double>() > 0.0)) c.Expected(what, j);
    };
  };
  b.Field("width", &RoadRenderer::width);
  positive("a width above 0");
  b.Field("lift", &RoadRenderer::lift);
  b.Field("step", &RoadRenderer::step);
  positive("a step above 0");
  b.Field("capSegments", &RoadRenderer::capSegments);
  FieldInfo& caps = b.info().fields.back();
  caps.read = [read = caps.read](void* self, const Json& j, ReadContext& c) {
    read(self, j, c);
    if (j.is_number_integer() && (j.get<int64_t>() < 0 || j.get<int64_t>() > 64))
      c.Expected("a cap segment count from 0 to 64", j);
  };
  b.Field("tiling", &RoadRenderer::tiling);
}

}  // namespace engine
