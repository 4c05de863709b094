#include <gtest/gtest.h>

#include "engine/render/PrimitiveMesh.h"

using namespace engine;

namespace {

struct Shape {
  PrimitiveType type;
  const char* name;
  Vector3 min, max;
};

const Shape kShapes[] = {
    {PrimitiveType::Cube, "Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Cylinder, "Cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveType::Cone, "Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Capsule, "Capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveType::Plane, "Plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    {PrimitiveType::Quad, "Quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
};

// Back-face culling relies on every triangle turning the same way relative to its normals;
// one flipped strip would show as a hole in the shape.
void ExpectOverBoundsTurningOutwards(const PrimitiveMesh& m, const Shape& s) {
  ASSERT_FALSE(m.indices.empty()) << s.name;
  ASSERT_EQ(m.indices.size() % 3, 0u) << s.name;
  Vector3 lo{1e9f}, hi{-1e9f};
  for (auto& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << s.name;
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], s.min[k], 1e-4f) << s.name << " axis " << k;
    EXPECT_NEAR(hi[k], s.max[k], 1e-4f) << s.name << " axis " << k;
  }
  int flipped = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size()) << s.name;
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(n) < 1e-7f) continue;  // pole triangles collapse to a line
    if (glm::dot(n, a.normal + b.normal + c.normal) <= 0.0f) ++flipped;
  }
  EXPECT_EQ(flipped, 0) << s.name;
}

// The coarse meshes drawn for small things must keep the same bounds and the same turn.
TEST(PrimitiveMeshTest, EveryShapeIsClosedOverItsBoundsAndTurnsOutwards) {
  for (const Shape& s : kShapes)
    for (int segments : {PrimitiveMesh::kFullSegments, 16, 12, 8}) {
      SCOPED_TRACE(testing::Message() << s.name << " with " << segments << " segments");
      const PrimitiveMesh built = PrimitiveMesh::Build(s.type, segments);
      ExpectOverBoundsTurningOutwards(
          segments == PrimitiveMesh::kFullSegments ? PrimitiveMesh::Get(s.type) : built, s);
    }
}

// The grid drawn where a point light reaches is the same plane: bounds, turn and texture.
TEST(PrimitiveMeshTest, PlaneGridIsThePlaneWithSharedCorners) {
  const Shape& plane = kShapes[5];
  for (int cells : {1, 4, 32}) {
    SCOPED_TRACE(testing::Message() << cells << " cells");
    const PrimitiveMesh m = PrimitiveMesh::PlaneGrid(cells);
    ExpectOverBoundsTurningOutwards(m, plane);
    EXPECT_EQ(m.vertices.size(), static_cast<size_t>((cells + 1) * (cells + 1)));
    EXPECT_EQ(m.indices.size(), static_cast<size_t>(cells * cells * 6));
    for (auto& v : m.vertices) {
      EXPECT_NEAR(v.uv.x, (v.position.x + 5.0f) / 10.0f, 1e-5f);
      EXPECT_NEAR(v.uv.y, (v.position.z + 5.0f) / 10.0f, 1e-5f);
    }
  }
  // The single quad maps its corners the same way.
  for (auto& v : PrimitiveMesh::Get(PrimitiveType::Plane).vertices) {
    EXPECT_NEAR(v.uv.x, (v.position.x + 5.0f) / 10.0f, 1e-5f);
    EXPECT_NEAR(v.uv.y, (v.position.z + 5.0f) / 10.0f, 1e-5f);
  }
}

TEST(PrimitiveMeshTest, QuadFacesACameraLookingAlongPlusZ) {
  const PrimitiveMesh& m = PrimitiveMesh::Get(PrimitiveType::Quad);
  for (auto& v : m.vertices) EXPECT_EQ(v.normal, Vec3::back);
}

}  // namespace
