/*
 * Checks that the table's change stamps mark a transform and its descendants, and nothing else,
 * when a position, rotation, scale or parent changes. A test reads the table's clock, makes a
 * change, then compares the stamps of the entries with the value read before; a greater stamp
 * means changed. The cases of the first test run in order on one scene of four objects, so each
 * starts from the hierarchy and poses that the earlier ones left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TransformTable.h"

using namespace engine;

namespace {

// Whether each of the objects looks changed since `before`.
std::vector<bool> ChangedSince(uint64_t before, const std::vector<GameObject*>& objects) {
  std::vector<bool> out;
  // The comparison is strict: a stamp equal to the clock value read before the change counts as
  // old.
  for (auto* o : objects) out.push_back(TransformTable::ChangedAt(o->transform().tableEntry()) > before);
  return out;
}

TEST(TransformTableTest, EveryChangeShowsOnTheTransformAndOnEverythingBelowIt) {
  Debug::SetConsole(false);
  Engine engine;
  Scene& scene = engine.activeScene();
  GameObject& root = scene.CreateObject("Root");
  GameObject& mid = scene.CreateObject("Mid", &root.transform());
  GameObject& leaf = scene.CreateObject("Leaf", &mid.transform());
  GameObject& other = scene.CreateObject("Other");
  // The flags of each case follow this order, so both must be changed together.
  const std::vector<GameObject*> all{&root, &mid, &leaf, &other};
  using Seen = std::vector<bool>;  // root, mid, leaf, other
  struct Case {
    const char* what;
    // Kept as a function so that nothing moves until the loop below has read the clock.
    std::function<void()> change;
    Seen seen;
  };
  const std::vector<Case> cases = {
      {"world position of the root",
       [&] {
         // The leaf is two levels down, so the mark must travel past the direct children.
         root.transform().SetPosition({1, 2, 3});
       },
       {true, true, true, false}},
      {"local position",
       [&] {
         // Marks go down and not up: the leaf changes with its parent, while the root above stays
         // old.
         mid.transform().SetLocalPosition({0, 1, 0});
       },
       {false, true, true, false}},
      {"local rotation",
       [&] { mid.transform().SetLocalRotation(Quat::Euler(0, 30, 0)); },
       {false, true, true, false}},
      {"local euler angles",
       [&] {
         leaf.transform().SetLocalEulerAngles({10, 0, 0});
       },
       {false, false, true, false}},
      {"local scale",
       [&] {
         root.transform().SetLocalScale({2, 2, 2});
       },
       {true, true, true, false}},
      {"world rotation",
       [&] { leaf.transform().SetRotation(Quat::Euler(0, 90, 0)); },
       {false, false, true, false}},
      {"look at",
       [&] {
         mid.transform().LookAt({5, 0, 5});
       },
       {false, true, true, false}},
      {"forward",
       [&] {
         other.transform().SetForward({1, 0, 0});
       },
       {false, false, false, true}},
      {"translate",
       [&] {
         other.transform().Translate({0, 0, 1});
       },
       {false, false, false, true}},
      {"reading only",
       [&] {
         (void)leaf.transform().position();
         (void)leaf.transform().rotation();
         (void)leaf.transform().lossyScale();
         (void)leaf.transform().localToWorldMatrix();
       },
       {false, false, false, false}},
      {"the same parent again",
       [&] { leaf.transform().SetParent(&mid.transform()); },
       {false, false, false, false}},
      {"a new parent",
       [&] { leaf.transform().SetParent(&other.transform(), false); },
       {false, false, true, false}},
      // From here on the leaf hangs below Other, not below Mid.
      {"the old parent moves",
       [&] {
         // The leaf left Mid two cases earlier, so a link kept from the old parent would show here
         // as a changed leaf.
         mid.transform().SetPosition({9, 9, 9});
       },
       {false, true, false, false}},
      {"the new parent moves",
       [&] {
         other.transform().SetPosition({4, 0, 0});
       },
       {false, false, true, true}},
      {"back to the root of the scene",
       [&] { leaf.transform().SetParent(nullptr); },
       {false, false, true, false}},
      {"the last parent moves",
       [&] {
         other.transform().SetPosition({0, 0, 0});
       },
       {false, false, false, true}},
  };
  for (const Case& c : cases) {
    // Read anew for each case; otherwise the stamps of earlier cases would count as changes of
    // this one.
    const uint64_t before = TransformTable::clock();
    c.change();
    EXPECT_EQ(ChangedSince(before, all), c.seen) << c.what;
  }
}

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
  // The number is copied out because the transform cannot be asked after its object is destroyed.
  const uint32_t entry = doomed.transform().tableEntry();
  engine.DestroyImmediate(doomed);
  // Read after the destruction, so a newer stamp can come only from making the next object.
  before = TransformTable::clock();
  GameObject& fresh = scene.CreateObject("Fresh");
  // Proves that the entry really was reused; without this the stamp check below would say nothing
  // about freed entries.
  EXPECT_EQ(fresh.transform().tableEntry(), entry);
  EXPECT_GT(TransformTable::ChangedAt(entry), before);
}

}  // namespace
