#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/physics/WorldShape.h"

using namespace engine;

namespace {

// The yes/no test must agree with the penetration query wherever the latter is clear-cut:
// random spheres and turned boxes, touching within a hair allowed to go either way.
TEST(ShapeOverlapTest, YesNoAgreesWithPenetration) {
  Random rng(17);
  auto shape = [&]() {
    Vector3 c{rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f), rng.Range(-2.0f, 2.0f)};
    if (rng.Range(0.0f, 1.0f) < 0.5f) return WorldShape::Sphere(c, rng.Range(0.0f, 1.5f));
    Quaternion q = Quat::Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f));
    if (rng.Range(0.0f, 1.0f) < 0.3f) q = Quat::identity;  // axis-aligned: parallel edges
    return WorldShape::Box(c, q, {rng.Range(0.0f, 1.5f), rng.Range(0.0f, 1.5f), rng.Range(0.0f, 1.5f)});
  };
  int overlapping = 0;
  for (int i = 0; i < 20000; ++i) {
    WorldShape a = shape(), b = shape();
    Vector3 n;
    float depth = 0.0f;
    const bool deep = ShapePenetration(a, b, n, depth) && depth > 0.0f;
    if (deep && depth < 1e-4f) continue;
    ASSERT_EQ(ShapesOverlap(a, b), deep) << "case " << i << " depth " << depth;
    ASSERT_EQ(ShapesOverlap(b, a), deep) << "case " << i << " swapped";
    overlapping += deep;
  }
  EXPECT_GT(overlapping, 2000);  // the sample exercises both answers
  EXPECT_LT(overlapping, 18000);
}

}  // namespace
