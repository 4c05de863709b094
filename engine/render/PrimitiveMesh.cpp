/*
 * Builds vertex and index lists for the built-in shapes. Build picks a recipe by type: round
 * shapes sweep a profile around Y, their flat ends are discs, and flat sides are rectangles, all
 * appended to one mesh with indices offset by the vertices already there. Triangles are ordered so
 * that the cross product of their edges follows the surface normal. Get keeps one finished mesh
 * per type, while PlaneGrid makes a new subdivided floor on each call.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

using Vertex = PrimitiveMesh::Vertex;

// Round shapes are surfaces of revolution around Y: a profile of (radius, height) points with
// their 2D normals, swept through a full turn.
struct ProfilePoint {
  float radius, y;
  float normalR, normalY;
};

// Indices are 16 bits wide, so a mesh may hold at most 65536 vertices; a larger index would wrap
// round to a wrong vertex.
uint16_t Index(size_t i) {
  return static_cast<uint16_t>(i);
}

// Each profile point becomes a row of segments + 1 vertices. The profile must run from bottom to
// top, since that order makes the triangles face outwards.
void AddRevolution(PrimitiveMesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  size_t base = m.vertices.size();
  int rows = static_cast<int>(profile.size());
  for (int i = 0; i < rows; ++i) {
    const ProfilePoint& p = profile[static_cast<size_t>(i)];
    // The last column repeats the first position with u = 1 instead of 0, so the texture does not
    // run backwards across the closing strip.
    for (int j = 0; j <= segments; ++j) {
      float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
      float c = std::cos(a), s = std::sin(a);
      Vector3 n{p.normalR * c, p.normalY, p.normalR * s};
      m.vertices.push_back({{p.radius * c, p.y, p.radius * s},
                            Vec3::Normalized(n),
                            {static_cast<float>(j) / static_cast<float>(segments),
                             static_cast<float>(i) / static_cast<float>(std::max(1, rows - 1))}});
    }
  }
  int stride = segments + 1;
  for (int i = 0; i + 1 < rows; ++i) {
    for (int j = 0; j < segments; ++j) {
      // a and c lie on one row, b and d on the next: with 24 segments and base 0, the first cell
      // has a = 0, b = 25, c = 1, d = 26.
      size_t a = base + static_cast<size_t>(i * stride + j);
      size_t b = a + static_cast<size_t>(stride);
      size_t c = a + 1;
      size_t d = b + 1;
      for (size_t k : {a, b, c, b, d, c}) m.indices.push_back(Index(k));
    }
  }
}

// The rim gets vertices of its own with a straight up or down normal, so the edge against the side
// stays sharp.
void AddDisc(PrimitiveMesh& m, float y, float radius, bool facingUp, int segments) {
  size_t center = m.vertices.size();
  Vector3 n{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
  m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
  for (int j = 0; j <= segments; ++j) {
    float a = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(segments);
    float c = std::cos(a), s = std::sin(a);
    m.vertices.push_back({{radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
  }
  for (int j = 0; j < segments; ++j) {
    size_t p = center + 1 + static_cast<size_t>(j);
    size_t q = p + 1;
    if (facingUp) {
      for (size_t k : {center, q, p}) m.indices.push_back(Index(k));
    } else {
      for (size_t k : {center, p, q}) m.indices.push_back(Index(k));
    }
  }
}

// A flat rectangle centred on `center`, spanning `u` and `v`, facing along `normal`.
void AddFace(PrimitiveMesh& m, Vector3 center, Vector3 u, Vector3 v, Vector3 normal) {
  size_t base = m.vertices.size();
  m.vertices.push_back({center - u - v, normal, {0.0f, 0.0f}});
  m.vertices.push_back({center + u - v, normal, {1.0f, 0.0f}});
  m.vertices.push_back({center + u + v, normal, {1.0f, 1.0f}});
  m.vertices.push_back({center - u + v, normal, {0.0f, 1.0f}});
  // Pick the turn that agrees with the normal, whichever way u and v were given.
  bool outward = glm::dot(glm::cross(u, v), normal) > 0.0f;
  std::array<size_t, 6> order =
      outward ? std::array<size_t, 6>{0, 1, 2, 0, 2, 3} : std::array<size_t, 6>{0, 2, 1, 0, 3, 2};
  for (size_t k : order) m.indices.push_back(Index(base + k));
}

// Appends rings + 1 points. The normal is the cosine and sine of the latitude, so it has unit
// length whatever the radius.
void AddHemisphere(std::vector<ProfilePoint>& profile, float centerY, float radius, bool top, int rings) {
  for (int i = 0; i <= rings; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rings);
    // Bottom cap: from the pole up to the equator; top cap: equator up to the pole.
    float phi = top ? t * Mathf::PI * 0.5f : -Mathf::PI * 0.5f + t * Mathf::PI * 0.5f;
    float c = std::cos(phi), s = std::sin(phi);
    profile.push_back({radius * c, centerY + radius * s, c, s});
  }
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveType type, int segments) {
  PrimitiveMesh m;
  // Rounds down to an even count of at least 6: 25 becomes 24, and 3 becomes 6.
  segments = std::max(6, segments / 2 * 2);
  // Caps keep the rings-per-segment ratio of the full mesh (8 and 6 rings at 24 segments).
  const int sphereRings = std::max(2, segments / 3);
  const int capsuleRings = std::max(2, segments / 4);
  switch (type) {
    case PrimitiveType::Cube: {
      const Vector3 axes[3] = {Vec3::right, Vec3::up, Vec3::forward};
      for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
          Vector3 n = axes[a] * sign;
          Vector3 u = axes[(a + 1) % 3] * 0.5f;
          Vector3 v = axes[(a + 2) % 3] * 0.5f;
          AddFace(m, n * 0.5f, u, v, n);
        }
      break;
    }
    case PrimitiveType::Sphere: {
      std::vector<ProfilePoint> p;
      AddHemisphere(p, 0.0f, 0.5f, false, sphereRings);
      p.pop_back();  // the equator is shared by both halves
      AddHemisphere(p, 0.0f, 0.5f, true, sphereRings);
      AddRevolution(m, p, segments);
      break;
    }
    case PrimitiveType::Cylinder:
      AddRevolution(m, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, segments);
      AddDisc(m, 1.0f, 0.5f, true, segments);
      AddDisc(m, -1.0f, 0.5f, false, segments);
      break;
    case PrimitiveType::Cone: {
      // Slant normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised.
      float nr = 1.0f / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
      // The tip is a whole row at radius 0, so each column keeps its own slant normal there; one
      // triangle of each pair has no area.
      AddRevolution(m, {{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}, segments);
      AddDisc(m, -0.5f, 0.5f, false, segments);
      break;
    }
    case PrimitiveType::Capsule: {
      std::vector<ProfilePoint> p;
      AddHemisphere(p, -0.5f, 0.5f, false, capsuleRings);
      // Both equators stay, at heights -0.5 and 0.5: the strip between them is the straight side,
      // and the poles reach -1 and 1.
      AddHemisphere(p, 0.5f, 0.5f, true, capsuleRings);
      AddRevolution(m, p, segments);
      break;
    }
    case PrimitiveType::Plane:
      AddFace(m, Vec3::zero, Vec3::right * 5.0f, Vec3::forward * 5.0f, Vec3::up);
      break;
    case PrimitiveType::Quad:
      AddFace(m, Vec3::zero, Vec3::right * 0.5f, Vec3::up * 0.5f, Vec3::back);
      break;
  }
  return m;
}

// Covers the same 10 x 10 floor as Plane; a count below 1 gives one cell. Up to 255 cells a side
// fit the 16-bit indices, as 256 x 256 = 65536 vertices.
PrimitiveMesh PrimitiveMesh::PlaneGrid(int cells) {
  PrimitiveMesh m;
  const int n = std::max(1, cells);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      const Vector2 uv{static_cast<float>(x) / static_cast<float>(n),
                       static_cast<float>(z) / static_cast<float>(n)};
      m.vertices.push_back({{uv.x * 10.0f - 5.0f, 0.0f, uv.y * 10.0f - 5.0f}, Vec3::up, uv});
    }
  // Clockwise seen from above, as the single quad turns.
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const int a = z * (n + 1) + x, b = a + 1, c = a + n + 2, d = a + n + 1;
      for (int k : {a, c, b, a, d, c}) m.indices.push_back(Index(static_cast<size_t>(k)));
    }
  return m;
}

const PrimitiveMesh& PrimitiveMesh::Get(PrimitiveType type) {
  // Slots are indexed by the enum's value, so a new PrimitiveType needs both arrays to grow. They
  // never resize, so a returned reference stays good across later calls.
  static std::array<PrimitiveMesh, 7> cache;
  static std::array<bool, 7> built{};
  auto i = static_cast<size_t>(type);
  if (!built[i]) {
    cache[i] = Build(type);
    built[i] = true;
  }
  return cache[i];
}

}  // namespace engine
