/*
 * Follows one point through the visible side of harvesting: a struck part sways, a broken one is
 * replaced by a falling copy that fades, and a regrown one overshoots its size before settling.
 * The tests strike the point directly after Begin and Touch, then sample transforms and alpha at
 * chosen moments, so their waits depend on the length of the animations.
 */
#include "Scripts/Gameplay/Resources/FallingPart.h"
#include "Scripts/Gameplay/Resources/ResourcePointView.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "game/Gameplay/HarvestWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace {

/// What the player sees of a point's strikes, breaks and regrowth; the character stays out of
/// it and a probe tagged like its harvest trigger stands in the point.
class ResourcePointViewTest : public HarvestWorld {
 protected:
  // The character goes inactive before the base Begin, so nothing but the test strikes the point.
  void Begin() {
    characterObject->SetActive(false);
    HarvestWorld::Begin();
  }
  // Ends with a frame because the contact that makes strikes count is reported while a frame runs.
  void Touch(ResourcePoint& p) {
    GameObject& probe = scene->CreateObject("Probe");
    probe.SetTag("ResourcesTrigger");
    probe.transform().SetPosition(p.transform().position());
    auto& c = probe.AddComponent<engine::SphereCollider>();
    c.SetIsTrigger(true);
    c.SetRadius(0.2f);
    engine.Frame();
  }
  // Finds the thrown-off copy by its name. The pointer is good only while the copy lives, so look
  // it up again after it may have faded.
  GameObject* Falling(const std::string& part) const {
    for (auto& o : scene->objects())
      if (o->name() == part + " (falling)" && o->alive() && !o->destroyQueued()) return o.get();
    return nullptr;
  }
};

TEST_F(ResourcePointViewTest, StruckPartShakesBrokenPartFallsAndFadesRegrowthSpringsBack) {
  ResourcePoint& p = AddPoint(ResourceType::Stone, Vector3{4, 0, 2}, 2);
  Begin();
  Touch(p);
  ASSERT_NE(p.GetComponent<ResourcePointView>(), nullptr) << "every point gets a view";
  engine::Transform& part0 = p._parts[0]->transform();
  const Vector3 rest = part0.localPosition();

  // 5 of 20 hit points: the part is struck but stands, so only the sway can move it.
  p.GetResourcesToPlayer(5);
  engine.RunFor(0.1);
  EXPECT_NE(part0.localPosition(), rest) << "the struck part sways";
  engine.RunFor(0.5);
  EXPECT_EQ(part0.localPosition(), rest) << "and settles exactly where it stood";
  EXPECT_EQ(Falling("Part 0"), nullptr);

  // Excess damage is not carried over, so 100 breaks part 0 alone and leaves part 1 for the last
  // strike.
  p.GetResourcesToPlayer(100);
  engine.Frame();
  GameObject* copy = Falling("Part 0");
  ASSERT_NE(copy, nullptr) << "the broken part is thrown off, not just hidden";
  EXPECT_FALSE(p._parts[0]->activeSelf());
  const Vector3 start = copy->transform().position();
  const Vector3 startScale = copy->transform().lossyScale();
  // The part's own scale is 1 and the view's is 2, so the copy needs a world scale of 2 to look
  // unchanged.
  EXPECT_EQ(startScale, Vector3{2.0f}) << "the copy keeps the size it had in the point";
  engine.RunFor(0.5);
  EXPECT_NE(copy->transform().position(), start);
  EXPECT_LE(copy->transform().position().y, start.y);
  engine.RunFor(0.25);  // fading
  float alpha = copy->GetComponentsInChildren<engine::MeshRenderer>().front()->material().color.a;
  EXPECT_GT(alpha, 0.0f);
  EXPECT_LT(alpha, 1.0f);
  engine.RunFor(0.5);
  EXPECT_EQ(Falling("Part 0"), nullptr) << "gone once faded";

  p.GetResourcesToPlayer(100);  // the last part: the point is exhausted and grows back after 5 s
  engine.RunFor(5.1);
  ASSERT_TRUE(p._view->activeSelf());
  // The overshoot lasts only a few frames, so the peak is collected frame by frame; the final
  // scale alone would not reveal it.
  float tallest = 0.0f;
  for (int f = 0; f < 40; ++f) {
    engine.Frame();
    tallest = std::max(tallest, p._parts[1]->transform().localScale().y);
  }
  EXPECT_GT(tallest, 1.05f) << "springs past its size";
  EXPECT_EQ(p._parts[1]->transform().localScale(), Vector3{1.0f}) << "and settles at it";
  EXPECT_EQ(p._view->transform().localScale(), Vector3{2.0f});
}

TEST_F(ResourcePointViewTest, PartsBrokenOnAnEarlierVisitDoNotFallAgain) {
  SaveLoadManager::Record().resourcesPointsPositions = {Vector3{1, 0, 1}};
  SaveLoadManager::Record().resourcesPointHitsTaken = {2};
  AddPoint(ResourceType::Wood, Vector3{1, 0, 1}, 3, true);
  Begin();
  // A copy is still there 0.75 s after a break, so one thrown at start-up would be found after
  // this wait.
  engine.RunFor(0.5);
  EXPECT_EQ(Falling("Part 0"), nullptr);
  EXPECT_EQ(Falling("Part 1"), nullptr);
}

}  // namespace
