/*
 * Drives a uniform grid with thousands of random inserts and removals and compares its cell
 * contents with a brute-force search over a plain list. Each item remembers whether it is in the
 * grid and under which range, so the list is the truth the grid must match. At the end everything
 * is removed and the grid must report nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/BroadphaseGrid.h"

using namespace engine;

namespace {

// A multiset keeps repeated visits, so an id stored twice in one cell fails the comparison.
std::multiset<uint32_t> VisitAll(const BroadphaseGrid& g, const BroadphaseGrid::Range& r) {
  std::multiset<uint32_t> out;
  g.Visit(r, [&](uint32_t id) { out.insert(id); });
  return out;
}

// Random inserts and removals, many ids per cell (past the inline capacity) and many cells
// emptied (past the compaction threshold), checked against a plain model.
TEST(BroadphaseGridTest, MatchesAModelUnderChurn) {
  BroadphaseGrid grid(1.0f);
  Random rng(3);
  struct Item {
    bool in = false;
    BroadphaseGrid::Range r;
  };
  std::vector<Item> items(400);
  auto randomRange = [&](bool crowded) {
    Aabb b;
    // Crowded items all sit around the origin; the others spread over 3000 x 3000 cells.
    float span = crowded ? 2.0f : 3000.0f;
    b.min = {rng.Range(-span, span), 0.0f, rng.Range(-span, span)};
    b.max = b.min + Vector3{rng.Range(0.0f, 2.5f), 0.0f, rng.Range(0.0f, 2.5f)};
    return grid.RangeOf(b);
  };
  for (int round = 0; round < 4000; ++round) {
    uint32_t id = static_cast<uint32_t>(rng.Range(0, static_cast<int>(items.size())));
    Item& it = items[id];
    if (it.in) {
      // Removal gets the very range used for the insert, which is why the item stores it.
      grid.Remove(id, it.r);
      it.in = false;
    } else {
      it.r = randomRange(id % 3 == 0);
      grid.Insert(id, it.r);
      it.in = true;
    }
    if (round % 200 != 0) continue;
    for (int x = -3; x <= 3; ++x)
      for (int z = -3; z <= 3; ++z) {
        BroadphaseGrid::Range cell{x, z, x, z};
        std::multiset<uint32_t> want;
        for (uint32_t i = 0; i < items.size(); ++i)
          if (items[i].in && items[i].r.x0 <= x && x <= items[i].r.x1 && items[i].r.z0 <= z &&
              z <= items[i].r.z1)
            want.insert(i);
        ASSERT_EQ(VisitAll(grid, cell), want) << "round " << round << " cell " << x << "," << z;
      }
  }
  for (uint32_t i = 0; i < items.size(); ++i)
    if (items[i].in) {
      // An id is reported once for each cell it covers, so a range of 2 by 3 cells yields it six
      // times.
      EXPECT_EQ(VisitAll(grid, items[i].r).count(i), static_cast<size_t>(items[i].r.cells()));
      grid.Remove(i, items[i].r);
    }
  for (const Item& it : items) EXPECT_TRUE(VisitAll(grid, it.r).empty());
}

}  // namespace
