/*
 * Checks the flight of resource icons from a start point to an end point: they appear at the
 * start, scatter, wait, gather at the end and then report back through a callback. The fixture
 * wires the mover and runs one frame, and a test sets the number of icons before it calls Move.
 * The three times set there, 0.3, 0.2 and 0.4 s, add up to 0.9 s, and the tests look just before
 * and just after the moments these define.
 */
#include <memory>

#include "Scripts/UI/ResourcesMover.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector2;

/// A screen canvas with a start box in the lower left and an end box in the upper right,
/// each with its own anchors, and a mover flying icons between them.
class ResourcesMoverTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    auto& scene = engine.activeScene();
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    startBox = &scene.CreateObject("StartBox", &canvas.transform()).AddComponent<engine::RectTransform>();
    startBox->Set({0.0f, 0.0f}, {300.0f, 300.0f}, {200.0f, 200.0f});
    endBox = &scene.CreateObject("EndBox", &canvas.transform()).AddComponent<engine::RectTransform>();
    endBox->Set({1.0f, 1.0f}, {300.0f, 300.0f}, {-200.0f, -200.0f});
    auto& start = scene.CreateObject("Start", &startBox->transform()).AddComponent<engine::RectTransform>();
    start.Set({0.5f, 0.5f}, {10.0f, 10.0f});
    auto& end = scene.CreateObject("End", &endBox->transform()).AddComponent<engine::RectTransform>();
    // The offset from the box's centre is uneven on purpose of the check: an arrived icon must
    // have exactly this local position, which a plain zero would not prove.
    end.Set({0.5f, 0.5f}, {10.0f, 10.0f}, {40.0f, -30.0f});
    label = &scene.CreateObject("Amount", &canvas.transform()).AddComponent<engine::Text>();

    icon = std::make_unique<engine::Template>();
    auto& proto = icon->holder().CreateObject("Icon");
    // The template's own offset of (5, 5) shows up in the icons' starting place, so the test can
    // tell that it is kept.
    proto.AddComponent<engine::RectTransform>().Set({0.5f, 0.5f}, {20.0f, 20.0f}, {5.0f, 5.0f});
    icon->SetRoot(proto);

    mover = &canvas.AddComponent<ResourcesMover>();
    mover->_resourcePrefab.Reset(icon.get());
    mover->_startTarget.Reset(&start);
    mover->_endTarget.Reset(&end);
    mover->_resourcesCountText.Reset(label);
    mover->_randomMovementMultiplier = 50.0f;
    mover->_startMovementTime = 0.3f;
    mover->_delayTime = 0.2f;
    mover->_endMovementTime = 0.4f;
    engine.Frame();
  }
  // Flying icons are found as children of the end box, since the mover re-parents them there. The
  // End marker lives in the same box and is left out by name.
  std::vector<engine::GameObject*> Icons() const {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < endBox->transform().childCount(); ++i) {
      auto& go = endBox->transform().GetChild(i).gameObject();
      if (go.name() != "End") out.push_back(&go);
    }
    return out;
  }
  Vector2 ScreenPoint(const engine::GameObject& go) const {
    return engine::RectTransform::PlacementOf(go, engine::Screen::size()).origin;
  }

  std::unique_ptr<engine::Template> icon;
  engine::RectTransform* startBox = nullptr;
  engine::RectTransform* endBox = nullptr;
  engine::Text* label = nullptr;
  ResourcesMover* mover = nullptr;
};

TEST_F(ResourcesMoverTest, IconsScatterFromTheStartThenGatherAtTheEnd) {
  mover->_resourcesCount = 3;
  mover->SetResourcesCount(250);
  EXPECT_EQ(label->text, "250");
  int calls = 0;
  mover->Move([&] { ++calls; });

  auto icons = Icons();
  ASSERT_EQ(icons.size(), 3u) << "the label's amount does not change the number of icons";
  // Re-parented without moving on screen: still where the template puts it inside Start's parent.
  auto& startParent = *startBox;
  const Vector2 expected =
      engine::RectTransform::PlacementOf(startParent.gameObject(), engine::Screen::size()).origin +
      Vector2{5.0f, 5.0f};
  for (auto* go : icons) EXPECT_NEAR(glm::distance(ScreenPoint(*go), expected), 0.0f, 1e-2f);

  // At 0.35 s the 0.3 s scatter is over and the 0.2 s wait is running, so the icons stand at their
  // scattered places, at most 50 away on each axis.
  engine.RunFor(0.35f);
  for (auto* go : icons) {
    const Vector2 moved = ScreenPoint(*go) - expected;
    EXPECT_LE(std::abs(moved.x), 50.0f + 1e-3f);
    EXPECT_LE(std::abs(moved.y), 50.0f + 1e-3f);
  }
  // Now at 0.85 s, short of the 0.9 s total; the next 0.1 s crosses it.
  engine.RunFor(0.5f);
  EXPECT_EQ(calls, 0) << "arrives only after the last leg's 0.4 s";
  engine.RunFor(0.1f);
  EXPECT_EQ(calls, 1);
  // The icons are switched off on arrival, not destroyed, so the pointers collected earlier can
  // still be read.
  for (auto* go : icons) {
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, -30.0f);
  }
}

TEST_F(ResourcesMoverTest, AnEmptyFlightStillWaitsItsThreeTimes) {
  // With no icons there is nothing whose arrival could end the flight, yet the callback must still
  // come after 0.9 s, between the checks at 0.85 and 0.95 s.
  mover->_resourcesCount = 0;
  int calls = 0;
  mover->Move([&] { ++calls; });
  EXPECT_TRUE(Icons().empty());
  engine.RunFor(0.85f);
  EXPECT_EQ(calls, 0);
  engine.RunFor(0.1f);
  EXPECT_EQ(calls, 1);
  mover->Move();  // no callback
  engine.RunFor(1.0f);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
