// The shipped animation content: every clip and controller loads, and every figure template
// with an animator has each part its controller's clips move, so no figure stands frozen
// because a part was renamed.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "support/GameFixture.h"

namespace {

class ShippedFiguresTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The hand-made and the generated content are separate roots of one database, so a template in
    // one can refer to assets in the other.
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/../../content");
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    engine::AssetDatabase::SetCurrent(&db);
  }
  void TearDown() override {
    // The database is a member of this fixture, so the global pointer must be cleared before the
    // member is destroyed.
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  engine::AssetDatabase db;
};

// Follows the names one level at a time and gives null as soon as a part is missing. An empty path
// yields no parts and returns the root itself, which fits a clip that moves the animator's own
// object.
engine::Transform* FindPath(engine::Transform& root, const std::string& path) {
  engine::Transform* t = &root;
  std::stringstream ss(path);
  std::string part;
  while (t && std::getline(ss, part, '/')) t = t->Find(part);
  return t;
}

void CollectAnimators(engine::Transform& t, std::vector<engine::Animator*>& out) {
  if (auto* a = t.gameObject().GetComponent<engine::Animator>()) out.push_back(a);
  for (auto* c : t.children()) CollectAnimators(*c, out);
}

TEST_F(ShippedFiguresTest, EveryAnimationLoadsAndEveryFigureHasThePartsItsClipsMove) {
  for (auto& path : db.ListAssets("animations", ".json")) EXPECT_NO_THROW(db.Load(path)) << path;

  int figures = 0;
  for (auto& path : db.ListAssets("templates", ".json")) {
    // A cast to a reference throws when the asset is not a template, so a misplaced file fails the
    // test.
    auto& t = dynamic_cast<engine::Template&>(db.Load(path));
    std::vector<engine::Animator*> animators;
    CollectAnimators(t.root().transform(), animators);
    for (auto* a : animators) {
      const engine::AnimatorController* c = a->controller.get();
      // An animator without a controller has no clips to check and is not counted as a figure.
      if (!c) continue;
      ++figures;
      for (auto& state : c->states)
        for (auto& track : state.clip->tracks)
          EXPECT_NE(FindPath(a->transform(), track.path), nullptr)
              << path << ": " << a->gameObject().path() << " lacks part \"" << track.path << "\" that "
              << state.clip->name() << " moves";
    }
  }
  // Without this count the loops above would pass even if no template had been found.
  EXPECT_GE(figures, 2) << "both character templates are animated";
}

}  // namespace
