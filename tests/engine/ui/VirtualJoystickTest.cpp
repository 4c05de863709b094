/*
 * Drives a virtual joystick with mouse, keys and a scripted axis, and checks the direction it
 * reports and where its base and knob are drawn. The fixture builds a stretched drag area with a
 * base and a knob, then runs a frame so that the first press meets a finished layout. Mouse
 * helpers run a frame per call, so a drag is a MouseDown, some MouseMoves and a MouseUp. Expected
 * directions are the finger's offset divided by the radius of 100, limited to length 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Errors.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;

namespace {

// Compares each axis to within 1e-4, which absorbs float rounding. `what` names the case in a
// failure.
void ExpectDir(Vector2 got, Vector2 want, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// A full-screen drag area with a 200-unit base (radius 100) resting low on the screen.
class VirtualJoystickTest : public UiFixture {
 protected:
  // The area starts with size zero and gets its extent from Stretch. The base rests 600 below the
  // screen centre, at (540, 360), and the knob is its child, so it moves and scales with the base.
  void SetUp() override {
    UiFixture::SetUp();
    auto& canvas = MakeCanvas("C");
    auto& area = Element("Stick", canvas, {0, 0});
    area.GetComponent<RectTransform>()->Stretch();
    stick = &area.AddComponent<VirtualJoystick>();
    auto& base = Element("Base", area, {200, 200}, {0, -600});
    auto& knob = Element("Knob", base, {80, 80});
    stick->base = &base.AddComponent<Image>();
    stick->knob = &knob.AddComponent<Image>();
    Frame();
  }
  // Gives the pivot's place on the screen, which for these centred elements is their middle. The
  // name must belong to an object in the active scene that has a RectTransform.
  Vector2 PivotOf(const char* name) {
    return engine.activeScene().Find(name)->GetComponent<RectTransform>()->Placement(Screen::size()).origin;
  }
  VirtualJoystick* stick = nullptr;
};

TEST_F(VirtualJoystickTest, FloatingDragGivesAClampedDirectionWithADeadZone) {
  Vector2 touch{300, 400};
  MouseDown(touch);
  ExpectDir(PivotOf("Base"), touch, "the base jumps under the finger");
  ExpectDir(stick->direction(), {0, 0});

  // An offset of (50, 0) over radius 100 gives 0.5. Lengths 4 and 4.24 fall in the dead zone and
  // give zero, while 6 gives a plain 0.06, so values past the dead zone are not rescaled. (300,
  // 400) has length 500 and is cut to the unit vector (0.6, 0.8).
  struct Case {
    Vector2 offset, direction;
  } cases[] = {
      {{50, 0}, {0.5f, 0}}, {{0, -25}, {0, -0.25f}},    {{4, 0}, {0, 0}},      {{-3, 3}, {0, 0}},
      {{6, 0}, {0.06f, 0}}, {{300, 400}, {0.6f, 0.8f}}, {{-1000, 0}, {-1, 0}},
  };
  // All cases belong to one drag, so offsets count from where the finger came down, not from the
  // previous case.
  for (auto& c : cases) {
    MouseMove(touch + c.offset);
    ExpectDir(stick->direction(), c.direction,
              "offset " + std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
    EXPECT_LE(glm::length(stick->direction()), 1.0f + 1e-6f);
  }
  MouseMove(touch + Vector2{300, 400});
  // The clamped direction (0.6, 0.8) times the radius 100 puts the knob at (60, 80) from the base.
  ExpectDir(PivotOf("Knob"), touch + Vector2{60, 80}, "the knob stops at the rim");

  MouseUp(touch + Vector2{300, 400});
  ExpectDir(stick->direction(), {0, 0}, "released");
  ExpectDir(PivotOf("Base"), kCentre + Vector2{0, -600}, "the base goes back");
  ExpectDir(PivotOf("Knob"), kCentre + Vector2{0, -600}, "the knob is centred");

  // The next touch starts a new origin.
  MouseDown({800, 300});
  MouseMove({800, 350});
  ExpectDir(stick->direction(), {0, 0.5f});
}

TEST_F(VirtualJoystickTest, FixedBaseMeasuresFromItsCentre) {
  stick->floating = false;
  Vector2 centre = kCentre + Vector2{0, -600};
  // With a fixed base the press itself steers: 50 left of the centre is -0.5 before any move.
  MouseDown(centre + Vector2{-50, 0});
  ExpectDir(stick->direction(), {-0.5f, 0});
  ExpectDir(PivotOf("Base"), centre);
}

TEST_F(VirtualJoystickTest, ResetReturnsToZeroUntilTheFingerTouchesAgain) {
  MouseDown({300, 400});
  MouseMove({380, 400});
  ExpectDir(stick->direction(), {0.8f, 0});
  stick->Reset();
  ExpectDir(stick->direction(), {0, 0}, "at once");
  EXPECT_FALSE(stick->dragging());
  ExpectDir(PivotOf("Base"), kCentre + Vector2{0, -600});
  // The mouse button is still held from before Reset, so this move continues the old press and
  // must not restart the drag.
  MouseMove({300, 480});
  ExpectDir(stick->direction(), {0, 0}, "the same finger no longer steers");
  // The old press has to end before a new one can begin a drag.
  MouseUp({300, 480});
  MouseDown({300, 400});
  MouseMove({300, 480});
  ExpectDir(stick->direction(), {0, 0.8f}, "a new touch does");
  MouseUp({300, 480});

  // Held keys and the scripted axis are back with the next input poll.
  Input::PressKey(Key::W);
  Frame();
  // W is still down. Reset gives zero until the next frame polls input and finds the key again.
  stick->Reset();
  ExpectDir(stick->direction(), {0, 0});
  Frame();
  ExpectDir(stick->direction(), {0, 1});

  // Hiding the stick ends the drag too.
  Input::ReleaseKey(Key::W);
  MouseDown({300, 400});
  MouseMove({350, 400});
  // The drag ends without a frame in between, and showing the stick again does not resume it,
  // although the button was never released.
  stick->gameObject().SetActive(false);
  ExpectDir(stick->direction(), {0, 0});
  stick->gameObject().SetActive(true);
  Frame();
  ExpectDir(stick->direction(), {0, 0});
  EXPECT_FALSE(stick->dragging());
}

TEST_F(VirtualJoystickTest, KeysAndScriptedAxisPushTheStick) {
  // Each component of a unit vector along the diagonal, about 0.707.
  const float h = std::sqrt(0.5f);
  // Keys and axis are summed, then limited to length 1. Right plus 0.5 makes 1.5 and is cut to 1,
  // W with D makes (1, 1) and becomes (h, h), and opposite keys cancel. (0.3, -0.4) has length 0.5
  // and passes unchanged.
  struct Case {
    std::vector<Key> keys;
    Vector2 scripted, direction;
  } cases[] = {
      {{Key::W}, {0, 0}, {0, 1}},
      {{Key::Up}, {0, 0}, {0, 1}},
      {{Key::S}, {0, 0}, {0, -1}},
      {{Key::Left}, {0, 0}, {-1, 0}},
      {{Key::D}, {0, 0}, {1, 0}},
      {{Key::W, Key::D}, {0, 0}, {h, h}},
      {{Key::Left, Key::Right}, {0, 0}, {0, 0}},
      {{}, {0.3f, -0.4f}, {0.3f, -0.4f}},
      {{Key::Right}, {0.5f, 0}, {1, 0}},
      {{Key::Up}, {1, 0}, {h, h}},
  };
  for (auto& c : cases) {
    // Clears the previous case's keys and axis, which would otherwise add to this one. No frame
    // runs before the check, so the direction must follow input at once.
    Input::Reset();
    for (Key k : c.keys) Input::PressKey(k);
    Input::SetScriptedAxis(c.scripted);
    ExpectDir(stick->direction(), c.direction);
  }
  // A finger and the keys add up, and stay within the unit circle.
  Input::Reset();
  MouseDown({300, 400});
  MouseMove({350, 400});
  Input::PressKey(Key::Up);
  // The drag gives (0.5, 0) and the key (0, 1). Their sum is about 1.118 long and is scaled back
  // to length 1.
  ExpectDir(stick->direction(), glm::normalize(Vector2{0.5f, 1}));
  stick->SetEnabled(false);
  ExpectDir(stick->direction(), {0, 0}, "a disabled stick gives nothing");
}

TEST_F(VirtualJoystickTest, DragsStartOutsideButtons) {
  auto& canvas = *engine.activeScene().Find("C");
  int clicks = 0;
  // The button and the badge are added after the stick's area, so as later siblings they lie on
  // top of it.
  MakeButton("B", canvas, {0, 0}, &clicks);
  auto& badge = Element("Badge", canvas, {100, 100}, {0, 300});
  badge.AddComponent<Image>();  // a decoration: takes presses, has no button
  Frame();

  MouseDown(kCentre);
  // 50 to the right is still inside the 200-wide button, so the release counts as a click.
  MouseMove(kCentre + Vector2{50, 0});
  EXPECT_FALSE(stick->dragging());
  MouseUp(kCentre + Vector2{50, 0});
  EXPECT_EQ(clicks, 1);

  MouseDown(kCentre + Vector2{0, 300});
  MouseMove(kCentre + Vector2{0, 350});
  EXPECT_TRUE(stick->dragging());
  ExpectDir(stick->direction(), {0, 0.5f});
  MouseUp(kCentre + Vector2{0, 350});
  // Confirms that the badge, not the area below it, was topmost where that drag began.
  EXPECT_EQ(UiSystem::Get().Raycast(kCentre + Vector2{0, 300}).top, &badge);
}

}  // namespace

TEST_F(VirtualJoystickTest, RestsSmallAndFaintAndComesUnderTheFingerAtFullSize) {
  stick->restScale = 0.5f;
  stick->restAlpha = 0.4f;
  Transform& base = stick->base->transform();
  const Vector2 rest = kCentre + Vector2{0, -600};
  Frame();
  EXPECT_FLOAT_EQ(base.localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(stick->base->tint().a, 0.4f);
  EXPECT_FLOAT_EQ(stick->knob->tint().a, 0.4f);

  // The scripted axis shows at the rest place: full opacity, the knob pushed over the small ring.
  Input::SetScriptedAxis({1, 0});
  Frame();
  ExpectDir(PivotOf("Base"), rest, "the pushed stick stays at rest");
  // The knob's offset of 100 is scaled by its parent's 0.5, which puts it 50 from the centre.
  ExpectDir(PivotOf("Knob"), rest + Vector2{50, 0}, "the knob leans by half the radius");
  EXPECT_FLOAT_EQ(stick->knob->tint().a, 1.0f);
  Input::SetScriptedAxis({0, 0});
  Frame();
  ExpectDir(PivotOf("Knob"), rest, "the knob recentres");

  // A finger gets the full-size stick, and the direction measured over the full radius.
  Vector2 touch{300, 400};
  MouseDown(touch);
  MouseMove(touch + Vector2{50, 0});
  EXPECT_FLOAT_EQ(base.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(stick->base->tint().a, 1.0f);
  ExpectDir(PivotOf("Base"), touch);
  // 50 over the full radius of 100 is 0.5. Measured over the half-size ring it would have been 1.
  ExpectDir(stick->direction(), {0.5f, 0});
  MouseUp(touch + Vector2{50, 0});
  Frame();
  EXPECT_FLOAT_EQ(base.localScale().x, 0.5f);
  ExpectDir(PivotOf("Base"), rest, "back to rest");

  stick->restScale = 0.0f;
  EXPECT_THROW(stick->Validate(), ContentError);
  // Restoring a valid scale leaves restAlpha as the cause of the second throw.
  stick->restScale = 1.0f;
  stick->restAlpha = 1.5f;
  EXPECT_THROW(stick->Validate(), ContentError);
}
