#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;

namespace {

class UiRoutingTest : public UiFixture {};

TEST_F(UiRoutingTest, ReleaseOverThePressedButtonClicksIt) {
  auto& canvas = MakeCanvas("C");
  int clicks = 0;
  Button& b = MakeButton("B", canvas, {0, 0}, &clicks);
  Frame();
  MouseDown(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(b.isPressed());
  EXPECT_EQ(b.graphic()->tint(), b.pressedColor);
  MouseUp(kCentre + Vector2{50, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b.isPressed());
  EXPECT_EQ(b.graphic()->tint(), b.normalColor);

  // Sliding off cancels; sliding back before lifting counts again.
  MouseDown(kCentre);
  MouseMove({10, 10});
  EXPECT_FALSE(b.isPressed());
  MouseUp({10, 10});
  EXPECT_EQ(clicks, 1);
  MouseDown(kCentre);
  MouseMove({10, 10});
  MouseMove(kCentre);
  MouseUp(kCentre);
  EXPECT_EQ(clicks, 2);

  // A press and release between two frames is still a click, as are touches.
  Input::SetMousePosition(kCentre);
  Input::SetMouseButton(0, true);
  Input::SetMouseButton(0, false);
  Frame();
  EXPECT_EQ(clicks, 3);
  Touch(4, kCentre, Input::Touch::Phase::Began);
  Frame();
  Touch(4, kCentre, Input::Touch::Phase::Ended);
  Frame();
  Frame();
  EXPECT_EQ(clicks, 4);
}

TEST_F(UiRoutingTest, TopmostElementTakesThePress) {
  auto& back = MakeCanvas("Back", 0);
  auto& front = MakeCanvas("Front", 5);
  int under = 0, over = 0, high = 0, label = 0;
  // Created first but on the higher canvas: it wins where it overlaps.
  Button& onFront = MakeButton("High", front, {200, 0}, &high);
  Button& lower = MakeButton("Under", back, {0, 0}, &under);
  Button& upper = MakeButton("Over", back, {50, 0}, &over);  // later sibling, drawn on top
  Button& withLabel = MakeButton("WithLabel", back, {0, 400}, &label);
  auto& caption = Element("Caption", withLabel.gameObject(), {150, 60});
  caption.AddComponent<Text>().text = "Go";
  Frame();

  Click(kCentre + Vector2{-90, 0});  // only Under there
  Click(kCentre + Vector2{0, 0});    // both: Over is on top
  Click(kCentre + Vector2{125, 0});  // Over and High: the higher canvas wins
  Click(kCentre + Vector2{0, 400});  // the label routes to its button
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(label, 1);

  // An element that is no raycast target lets the press reach the one below.
  upper.graphic()->raycastTarget = false;
  Click(kCentre);
  EXPECT_EQ(under, 2);
  upper.graphic()->raycastTarget = true;

  // Hierarchy order, not creation order, decides.
  upper.transform().SetSiblingIndex(0);
  Click(kCentre);
  EXPECT_EQ(under, 3);
  EXPECT_EQ(over, 1);
  (void)lower;
  (void)onFront;
}

TEST_F(UiRoutingTest, DisabledButtonsAndGroupsIgnorePresses) {
  auto& canvas = MakeCanvas("C");
  int under = 0, over = 0;
  MakeButton("Under", canvas, {0, 0}, &under);
  Button& upper = MakeButton("Over", canvas, {0, 0}, &over);
  Frame();

  upper.interactable = false;
  Frame();
  EXPECT_EQ(upper.graphic()->tint(), upper.disabledColor);
  Click(kCentre);
  EXPECT_EQ(over, 0);
  EXPECT_EQ(under, 0) << "a disabled button swallows the press, it does not fall through";

  // Becoming disabled between press and release cancels the click.
  upper.interactable = true;
  MouseDown(kCentre);
  upper.interactable = false;
  MouseUp(kCentre);
  EXPECT_EQ(over, 0);

  // A group that is not interactable disables the buttons below it; one that does not
  // block raycasts lets presses through to what lies underneath.
  upper.interactable = true;
  auto& group = upper.gameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  Click(kCentre);
  EXPECT_EQ(over + under, 0);
  EXPECT_FALSE(upper.IsInteractable());
  group.interactable = true;
  group.blocksRaycasts = false;
  Click(kCentre);
  EXPECT_EQ(over, 0);
  EXPECT_EQ(under, 1);
  group.SetEnabled(false);
  Click(kCentre);
  EXPECT_EQ(over, 1);

  // Inactive elements take nothing.
  upper.gameObject().SetActive(false);
  Click(kCentre);
  EXPECT_EQ(under, 2);
}

// A button looks up its graphic and the groups above it once, then reads them every frame:
// groups added, destroyed or left behind by a move must still count at once.
TEST_F(UiRoutingTest, ButtonFollowsGroupsAndGraphicAsTheyChange) {
  auto& canvas = MakeCanvas("C");
  auto& panel = Element("Panel", canvas, {400, 400});
  auto& elsewhere = Element("Elsewhere", canvas, {400, 400});
  int clicks = 0;
  Button& b = MakeButton("B", panel, {0, 0}, &clicks);
  EXPECT_TRUE(b.IsInteractable());
  auto& locked = panel.AddComponent<CanvasGroup>();
  locked.interactable = false;
  EXPECT_FALSE(b.IsInteractable());
  // A group that ignores its parents, on the button, lets it work under a locked panel.
  auto& own = b.gameObject().AddComponent<CanvasGroup>();
  own.ignoreParentGroups = true;
  EXPECT_TRUE(b.IsInteractable());
  own.SetEnabled(false);
  EXPECT_FALSE(b.IsInteractable());
  DestroyImmediate(own);
  EXPECT_FALSE(b.IsInteractable());
  b.transform().SetParent(&elsewhere.transform(), false);
  EXPECT_TRUE(b.IsInteractable());
  b.transform().SetParent(&panel.transform(), false);
  DestroyImmediate(locked);
  EXPECT_TRUE(b.IsInteractable());

  // With its first graphic gone, the tint goes to the next one on the object.
  Graphic* image = b.graphic();
  ASSERT_NE(image, nullptr);
  Text& label = b.gameObject().AddComponent<Text>();
  EXPECT_EQ(b.graphic(), image);
  DestroyImmediate(*image);
  EXPECT_EQ(b.graphic(), &label);
  DestroyImmediate(label);
  EXPECT_EQ(b.graphic(), nullptr);
}

TEST_F(UiRoutingTest, DrawItemsComeBackToFrontWithGroupAlphaAndTint) {
  auto& back = MakeCanvas("Back", 1);
  auto& front = MakeCanvas("Front", 0);
  int n = 0;
  auto& panel = Element("Panel", back, {400, 400});
  auto& g = panel.AddComponent<CanvasGroup>();
  g.alpha = 0.5f;
  auto& inner = Element("Inner", panel, {100, 100});
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  Button& b = MakeButton("B", inner, {0, 0}, &n);
  b.graphic()->color = {1, 0, 0, 0.8f};
  b.interactable = false;
  Element("Bottom", front, {10, 10}).AddComponent<Image>();
  auto& off = Element("Off", back, {10, 10});
  off.AddComponent<Image>().SetEnabled(false);
  Frame();

  auto items = UiSystem::CollectDrawItems(engine, Screen::size());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].graphic->gameObject().name(), "Bottom");  // lower sorting order first
  EXPECT_EQ(items[1].graphic, b.graphic());
  EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
  Color c = items[1].color();
  EXPECT_NEAR(c.r, b.disabledColor.r, 1e-6f);
  EXPECT_NEAR(c.a, 0.8f * b.disabledColor.a * 0.25f, 1e-6f);
  EXPECT_EQ(items[1].rect, Rect(440, 910, 200, 100));
}

TEST_F(UiRoutingTest, TapHandlerClicksOnlyAnInteractableButton) {
  auto& canvas = MakeCanvas("C");
  int clicks = 0;
  Button& b = MakeButton("Play", canvas, {0, 0}, &clicks);
  auto& label = Element("Label", b.gameObject(), {10, 10});
  auto& plain = Element("Plain", canvas, {10, 10});
  auto& group = b.gameObject().AddComponent<CanvasGroup>();
  Frame();

  struct Case {
    const char* what;
    std::function<void()> setup;
    GameObject* target;
    bool taken;
  } cases[] = {
      {"interactable", [] {}, &b.gameObject(), true},
      {"a child of the button", [] {}, &label, true},
      {"no button", [] {}, &plain, false},
      {"not interactable", [&] { b.interactable = false; }, &b.gameObject(), false},
      {"button component off", [&] { b.SetEnabled(false); }, &b.gameObject(), false},
      {"group not interactable", [&] { group.interactable = false; }, &b.gameObject(), false},
      {"inactive", [&] { b.gameObject().SetActive(false); }, &b.gameObject(), false},
  };
  for (auto& c : cases) {
    b.interactable = true;
    b.SetEnabled(true);
    group.interactable = true;
    b.gameObject().SetActive(true);
    c.setup();
    int before = clicks;
    EXPECT_EQ(Input::Tap(*c.target), c.taken) << c.what;
    EXPECT_EQ(clicks - before, c.taken ? 1 : 0) << c.what;
  }
}

TEST_F(UiRoutingTest, TheClickListenerHearsEveryClickBeforeTheButtonsOwn) {
  auto& canvas = MakeCanvas("C");
  int clicks = 0;
  Button& b = MakeButton("B", canvas, {0, 0}, &clicks);
  std::vector<std::string> heard;
  b.onClick.AddListener([&] { heard.push_back("own"); });
  Button::SetClickListener([&](const Button& clicked) { heard.push_back(clicked.gameObject().name()); });
  Click(kCentre);
  EXPECT_TRUE(Input::Tap(b.gameObject()));
  b.interactable = false;
  Click(kCentre);
  EXPECT_FALSE(b.Click());
  Button::SetClickListener(nullptr);
  b.interactable = true;
  Click(kCentre);
  EXPECT_EQ(heard, (std::vector<std::string>{"B", "own", "B", "own", "own"}));
}

// A click handler that makes the first instance of another system runs inside the input
// poll, while the engine walks its systems (here with one more system after the UI's).
struct CountingSystem : EngineSystem {
  explicit CountingSystem(int order = 1) : EngineSystem({Phase::Input}, order) {}
  int polls = 0;
  void Step(Phase, float) override { ++polls; }
};
struct LateSystem : CountingSystem {
  LateSystem() : CountingSystem(2) {}
};

TEST_F(UiRoutingTest, ClickMayCreateSystems) {
  auto& canvas = MakeCanvas("C");
  int clicks = 0;
  Button& b = MakeButton("B", canvas, {0, 0}, &clicks);
  auto& other = engine.GetSystem<CountingSystem>();
  b.onClick.AddListener([this] { engine.GetSystem<LateSystem>(); });
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
  ASSERT_NE(engine.FindSystem<LateSystem>(), nullptr);
  Frame();
  EXPECT_EQ(other.polls, 3);
  EXPECT_EQ(engine.FindSystem<LateSystem>()->polls, 2) << "polled in the frame it was made, after the UI";
}

TEST_F(UiRoutingTest, EachFingerIsRoutedOnItsOwn) {
  auto& canvas = MakeCanvas("C");
  auto& area = Element("Stick", canvas, {0, 0});
  area.GetComponent<RectTransform>()->Stretch();
  auto& stick = area.AddComponent<VirtualJoystick>();
  stick.radius = 100;
  int clicks = 0;
  MakeButton("B", canvas, {0, 500}, &clicks);
  Frame();

  Touch(0, {200, 200}, Input::Touch::Phase::Began);
  Frame();
  Touch(0, {250, 200}, Input::Touch::Phase::Moved);
  Touch(1, kCentre + Vector2{0, 500}, Input::Touch::Phase::Began);
  Frame();
  EXPECT_NEAR(stick.direction().x, 0.5f, 1e-5f);
  Touch(1, kCentre + Vector2{0, 500}, Input::Touch::Phase::Ended);
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(stick.direction().x, 0.5f, 1e-5f) << "the other thumb keeps steering";
  // A touch that vanishes without ending is a cancel.
  Input::SetTouches({});
  Frame();
  EXPECT_EQ(stick.direction(), Vector2(0, 0));
  EXPECT_FALSE(stick.dragging());
}

// A small button in the stick's area (the debug menu's hidden opener sits in its corner): a tap
// clicks it, a drag that slides off it steers from where the finger came down, and never clicks.
TEST_F(UiRoutingTest, ADragStartingOnAButtonOverTheStickSteers) {
  auto& canvas = MakeCanvas("C");
  auto& area = Element("Stick", canvas, {0, 0});
  area.GetComponent<RectTransform>()->Stretch();
  auto& stick = area.AddComponent<VirtualJoystick>();
  stick.radius = 100;
  int clicks = 0;
  MakeButton("Corner", canvas, {0, 0}, &clicks, {110, 110});
  Frame();

  const struct {
    const char* name;
    Vector2 moveTo;  // from kCentre, before lifting
    int clicks;
    float steer;  // the stick's x direction before lifting
  } cases[] = {
      {"a tap", {0, 0}, 1, 0.0f},
      {"a tap that wobbles on the button", {40, 0}, 1, 0.0f},
      {"a drag off the button", {80, 0}, 0, 0.8f},
  };
  for (const auto& c : cases) {
    clicks = 0;
    Touch(0, kCentre, Input::Touch::Phase::Began);
    Frame();
    Touch(0, kCentre + c.moveTo, Input::Touch::Phase::Moved);
    Frame();
    EXPECT_NEAR(stick.direction().x, c.steer, 1e-5f) << c.name;
    EXPECT_EQ(stick.dragging(), c.steer > 0.0f) << c.name;
    Touch(0, kCentre + c.moveTo, Input::Touch::Phase::Ended);
    Frame();
    Frame();
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_FALSE(stick.dragging()) << c.name;
  }
}

}  // namespace
