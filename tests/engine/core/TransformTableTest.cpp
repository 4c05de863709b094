/*
 * Checks which transforms count as changed after an operation on a small hierarchy. TransformTable
 * keeps a clock and a change stamp for a table entry; a test reads the clock, makes a change and
 * asks which stamps are now later. The parameterised test walks through kTableChanges, whose rows
 * build on one another, and a separate test covers new children and reused entries.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TransformTable.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// Whether each of the objects looks changed since `before`.
std::vector<bool> ChangedSince(uint64_t before, const std::vector<GameObject*>& objects) {
  std::vector<bool> out;
  // The comparison is strict: a stamp equal to the clock reading belongs to a change made before
  // it was read.
  for (auto* o : objects) out.push_back(TransformTable::ChangedAt(o->transform().tableEntry()) > before);
  return out;
}

// Root > Mid > Leaf, and Other beside them.
struct TableObjects {
  GameObject& root;
  GameObject& mid;
  GameObject& leaf;
  GameObject& other;
};

// The changes in the order they are made: each case makes those before it first, so the
// later ones act on the hierarchy the earlier ones left.
struct TableChange {
  // Also becomes the test's name through CaseName, so it must differ from row to row.
  const char* what;
  std::function<void(const TableObjects&)> change;
  std::vector<bool> seen;  // root, mid, leaf, other
};

// Inserting or moving a row alters the hierarchy for the rows after it, so their expected flags
// may have to change too.
const TableChange kTableChanges[] = {
    {"world position of the root",
     [](const TableObjects& o) {
       o.root.transform().SetPosition({1, 2, 3});
     },
     {true, true, true, false}},
    {"local position",
     [](const TableObjects& o) {
       // A change travels down and not up: Mid and Leaf are marked, Root is not.
       o.mid.transform().SetLocalPosition({0, 1, 0});
     },
     {false, true, true, false}},
    {"local rotation",
     [](const TableObjects& o) { o.mid.transform().SetLocalRotation(Quat::Euler(0, 30, 0)); },
     {false, true, true, false}},
    {"local euler angles",
     [](const TableObjects& o) {
       o.leaf.transform().SetLocalEulerAngles({10, 0, 0});
     },
     {false, false, true, false}},
    {"local scale",
     [](const TableObjects& o) {
       o.root.transform().SetLocalScale({2, 2, 2});
     },
     {true, true, true, false}},
    {"world rotation",
     [](const TableObjects& o) { o.leaf.transform().SetRotation(Quat::Euler(0, 90, 0)); },
     {false, false, true, false}},
    {"look at",
     [](const TableObjects& o) {
       o.mid.transform().LookAt({5, 0, 5});
     },
     {false, true, true, false}},
    {"forward",
     [](const TableObjects& o) {
       o.other.transform().SetForward({1, 0, 0});
     },
     {false, false, false, true}},
    {"translate",
     [](const TableObjects& o) {
       o.other.transform().Translate({0, 0, 1});
     },
     {false, false, false, true}},
    {"reading only",
     [](const TableObjects& o) {
       (void)o.leaf.transform().position();
       (void)o.leaf.transform().rotation();
       (void)o.leaf.transform().lossyScale();
       (void)o.leaf.transform().localToWorldMatrix();
     },
     {false, false, false, false}},
    {"the same parent again",
     [](const TableObjects& o) { o.leaf.transform().SetParent(&o.mid.transform()); },
     {false, false, false, false}},
    {"a new parent",
     [](const TableObjects& o) { o.leaf.transform().SetParent(&o.other.transform(), false); },
     {false, false, true, false}},
    // From here on the leaf hangs below Other, not below Mid.
    {"the old parent moves",
     [](const TableObjects& o) {
       o.mid.transform().SetPosition({9, 9, 9});
     },
     {false, true, false, false}},
    {"the new parent moves",
     [](const TableObjects& o) {
       // Leaf is marked through its new parent, which shows that SetParent also moved the link by
       // which changes are passed down.
       o.other.transform().SetPosition({4, 0, 0});
     },
     {false, false, true, true}},
    {"back to the root of the scene",
     [](const TableObjects& o) { o.leaf.transform().SetParent(nullptr); },
     {false, false, true, false}},
    {"the last parent moves",
     [](const TableObjects& o) {
       o.other.transform().SetPosition({0, 0, 0});
     },
     {false, false, false, true}},
};

// The parameter is an index into kTableChanges rather than a row, because the test needs the rows
// before it as well.
class TransformTableChangeTest : public ::testing::TestWithParam<size_t> {};

TEST_P(TransformTableChangeTest, ShowsOnTheTransformAndOnEverythingBelowIt) {
  Debug::SetConsole(false);
  Engine engine;
  Scene& scene = engine.activeScene();
  GameObject& root = scene.CreateObject("Root");
  GameObject& mid = scene.CreateObject("Mid", &root.transform());
  GameObject& leaf = scene.CreateObject("Leaf", &mid.transform());
  GameObject& other = scene.CreateObject("Other");
  const TableObjects objects{root, mid, leaf, other};
  // With index 3, rows 0 to 2 run here and row 3 is measured below. The clock is read after this
  // loop, so neither the replay nor the creation of the objects counts as a change.
  for (size_t i = 0; i < GetParam(); ++i) kTableChanges[i].change(objects);
  const TableChange& c = kTableChanges[GetParam()];
  const uint64_t before = TransformTable::clock();
  c.change(objects);
  EXPECT_EQ(ChangedSince(before, {&root, &mid, &leaf, &other}), c.seen);
}

// Range leaves out its end, so the indices run from 0 to the last row and a new row gets its test
// without further work.
INSTANTIATE_TEST_SUITE_P(EveryChange, TransformTableChangeTest,
                         ::testing::Range<size_t>(0, std::size(kTableChanges)),
                         [](const auto& p) { return CaseName(kTableChanges[p.param].what); });

TEST(TransformTableTest, ObjectsMadeUnderAParentFollowItAndFreedEntriesComeBackChanged) {
  Debug::SetConsole(false);
  Engine engine;
  Scene& scene = engine.activeScene();
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = scene.CreateObject("Child", &parent.transform());
  uint64_t before = TransformTable::clock();
  parent.transform().SetLocalPosition({1, 0, 0});
  EXPECT_GT(TransformTable::ChangedAt(child.transform().tableEntry()), before);

  // A transform made later in the place of a freed one must not look unchanged to someone who
  // looked at the old one before.
  GameObject& doomed = scene.CreateObject("Doomed");
  // Copied out now, as the transform cannot be asked once it is destroyed.
  const uint32_t entry = doomed.transform().tableEntry();
  engine.DestroyImmediate(doomed);
  before = TransformTable::clock();
  GameObject& fresh = scene.CreateObject("Fresh");
  // The check below means something only if the new object really took the freed entry.
  EXPECT_EQ(fresh.transform().tableEntry(), entry);
  EXPECT_GT(TransformTable::ChangedAt(entry), before);
}

}  // namespace
