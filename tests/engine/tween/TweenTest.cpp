/*
 * Plays tweens frame by frame and checks the values they write, when they complete and what ends
 * them early. A table of builder cases runs each kind of tween through one shared test: the
 * fixture makes a target, the case starts the tween and supplies a progress reading, and the test
 * samples it halfway and at the end. Other tests cover delays, kills, destroyed targets, authored
 * curves and errors thrown by callbacks. Frames last 0.1 seconds, so expected values follow from
 * counting them. Errors are collected through a log sink that is removed after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "engine/AllModules.h"
#include "engine/content/Codec.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenFill.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "support/CaseName.h"
#include "support/FaultSwitch.h"
#include "support/SceneText.h"

using namespace engine;

namespace {

// Carries one curve so that the tests can load it from scene text. It is registered in SetUp
// beside the engine's own types, since scenes refer to it by name.
class CurveHolder : public Component {
 public:
  AnimationCurve curveX;
  static void Bind(Binder<CurveHolder>& b) { b.Field("curveX", &CurveHolder::curveX); }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterEngineTypes();
    Registry::Get().Register<CurveHolder>();
    Debug::SetConsole(false);
    // The sink captures the fixture, so TearDown has to remove it before the fixture is destroyed.
    Debug::SetSink([this](Debug::Level l, const std::string& m) {
      if (l == Debug::Level::Error) errors.push_back(m);
    });
  }
  void TearDown() override { Debug::SetSink(nullptr); }

  // A child under a moved and turned parent, so world and local values differ.
  Transform& MakeChild(const std::string& name) {
    // The parent sits at x 100 and is turned 30 degrees about Y, so a tween that mixed up world
    // and local values would miss its target by far.
    GameObject& parent = engine.activeScene().CreateObject(name + "Parent");
    parent.transform().SetPosition({100, 0, 0});
    parent.transform().SetRotation(Quat::Euler(0, 30, 0));
    GameObject& child = engine.activeScene().CreateObject(name, &parent.transform());
    child.transform().SetLocalPosition({2, 3, 4});
    return child.transform();
  }
  Transform& Make(const std::string& name) { return engine.activeScene().CreateObject(name).transform(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  TweenManager& tweens() { return engine.GetSystem<TweenManager>(); }

  Engine engine{0.1f, 1};  // a one-second tween takes ten frames
  std::vector<std::string> errors;
  float value = 2.0f;
  Vector3 vec{0, 0, 0};
};

// Fraction of a turn already made, measured by angle. Going from 30 to 120 degrees about Y, a
// rotation at 75 gives 45 / 90 = 0.5. The two end rotations must differ, or this divides by zero.
float Turned(const Quaternion& from, const Quaternion& now, const Quaternion& to) {
  return Quat::Angle(from, now) / Quat::Angle(from, to);
}

// Where MakeChild's child starts in the world, and how it is turned there.
Vector3 ChildStart() {
  // Parent position plus the local offset turned by the parent. The numbers repeat those in
  // MakeChild and must change together with them. The parent's scale is left at one, so it does
  // not enter.
  return Vector3{100, 0, 0} + Quat::Euler(0, 30, 0) * Vector3{2, 3, 4};
}
// The child has no rotation of its own, so in the world it is turned as its parent is.
Quaternion ChildTurn() {
  return Quat::Euler(0, 30, 0);
}

// What a builder case may animate: the child made for it, and a real and a vector of the test.
struct TweenTargets {
  Transform& t;
  float& value;
  Vector3& vec;
};

// One row of the builder table. The test calls make first, then reads progress halfway through,
// and runs checkEnd twice: on completion and again some frames later.
struct TweenBuilderCase {
  const char* name;
  std::optional<Ease> ease;  // none: the default ease
  // Not limited to 0 to 1: an ease that first pulls back is still below zero here.
  float halfway;             // fraction of the way covered at half the duration
  // Makes the tween and sets `progress` to how far along the way the watched value is.
  std::function<Tween(TweenTargets, std::function<float()>&)> make;
  std::function<void(TweenTargets)> checkEnd;
};
// Lets gtest name the case in its output instead of dumping the bytes of the struct.
void PrintTo(const TweenBuilderCase& c, std::ostream* os) {
  *os << c.name;
}

const TweenBuilderCase kTweenBuilders[] = {
    {"TweenMove", std::nullopt, 0.75f,
     [](TweenTargets g, auto& progress) {
       // The start x lies above 10, so both differences are negative and the ratio still runs from
       // 0 to 1. The default ease reaches 1 - 0.5 * 0.5 = 0.75 at half time.
       progress = [&t = g.t, w = ChildStart()] { return (t.position().x - w.x) / (10 - w.x); };
       return TweenMove(g.t, {10, -20, 4}, 1);
     },
     [](TweenTargets g) {
       EXPECT_LT(Vec3::Distance(g.t.position(), {10, -20, 4}), 1e-4f);
     }},
    {"TweenMoveX", Ease::Linear, 0.5f,
     [](TweenTargets g, auto& progress) {
       progress = [&t = g.t, w = ChildStart()] { return (t.position().x - w.x) / 10; };
       return TweenMoveX(g.t, ChildStart().x + 10, 1);
     },
     [](TweenTargets g) {
       EXPECT_LT(Vec3::Distance(g.t.position(), ChildStart() + Vector3{10, 0, 0}), 1e-4f);
     }},
    {"TweenMoveY", Ease::InQuad, 0.25f,
     [](TweenTargets g, auto& progress) {
       // A turn about Y leaves the height alone, so y starts at 3 and ends at 7. The quadratic
       // ease has covered 0.5 * 0.5 = 0.25 by half time, which puts y at 4.
       progress = [&t = g.t, w = ChildStart()] { return (t.position().y - w.y) / 4; };
       return TweenMoveY(g.t, ChildStart().y + 4, 1);
     },
     [](TweenTargets g) {
       EXPECT_LT(Vec3::Distance(g.t.position(), ChildStart() + Vector3{0, 4, 0}), 1e-4f);
     }},
    {"TweenMoveZ", Ease::OutCubic, 0.875f,
     [](TweenTargets g, auto& progress) {
       // This move goes towards smaller z, so the subtraction is turned round to keep progress
       // positive. Half time gives 1 - 0.5 * 0.5 * 0.5 = 0.875.
       progress = [&t = g.t, w = ChildStart()] { return (w.z - t.position().z) / 10; };
       return TweenMoveZ(g.t, ChildStart().z - 10, 1);
     },
     [](TweenTargets g) {
       EXPECT_LT(Vec3::Distance(g.t.position(), ChildStart() - Vector3{0, 0, 10}), 1e-4f);
     }},
    {"TweenLocalMove", Ease::InCubic, 0.125f,
     [](TweenTargets g, auto& progress) {
       // Measured in the parent's space, where y runs from 3 to 13. The cubic ease gives 0.125 at
       // half time, so y is then 4.25.
       progress = [&t = g.t] { return (t.localPosition().y - 3) / 10; };
       return TweenLocalMove(g.t, {2, 13, 4}, 1);
     },
     [](TweenTargets g) {
       EXPECT_LT(Vec3::Distance(g.t.localPosition(), {2, 13, 4}), 1e-5f);
     }},
    {"TweenScale", Ease::InOutCubic, 0.5f,
     [](TweenTargets g, auto& progress) {
       // The end scale has a different y, so a tween that applied one factor to all axes would
       // fail the end check.
       progress = [&t = g.t] { return (t.localScale().z - 1) / 2; };
       return TweenScale(g.t, {3, 2, 3}, 1);
     },
     [](TweenTargets g) { EXPECT_EQ(g.t.localScale(), Vector3(3, 2, 3)); }},
    {"TweenScale uniform", Ease::InOutSine, 0.5f,
     [](TweenTargets g, auto& progress) {
       progress = [&t = g.t] { return 1 - t.localScale().x; };
       return TweenScale(g.t, 0.0f, 1);
     },
     [](TweenTargets g) { EXPECT_EQ(g.t.localScale(), Vector3(0)); }},
    {"TweenRotate", Ease::Linear, 0.5f,
     [](TweenTargets g, auto& progress) {
       // The end angles are world ones: the turn goes from the parent's 30 degrees to 120, not
       // from zero.
       progress = [&t = g.t] { return Turned(ChildTurn(), t.rotation(), Quat::Euler(0, 120, 0)); };
       return TweenRotate(g.t, Vector3{0, 120, 0}, 1);
     },
     [](TweenTargets g) { EXPECT_LT(Quat::Angle(g.t.rotation(), Quat::Euler(0, 120, 0)), 0.01f); }},
    {"TweenLookAt", std::nullopt, 0.75f,
     [](TweenTargets g, auto& progress) {
       // The point to look at is the child's position plus (10, 5, 0), so that offset is also the
       // final direction.
       Quaternion end = Quat::LookRotation({10, 5, 0});
       progress = [&t = g.t, end] { return Turned(ChildTurn(), t.rotation(), end); };
       return TweenLookAt(g.t, g.t.position() + Vector3{10, 5, 0}, 1);
     },
     [](TweenTargets g) {
       EXPECT_LT(Vec3::Distance(g.t.forward(), glm::normalize(Vector3{10, 5, 0})), 1e-3f);
     }},
    {"TweenLookAt about Y", Ease::Linear, 0.5f,
     [](TweenTargets g, auto& progress) {
       // Held to the Y axis, the look ignores the height of 5 and ends facing along +X, which is a
       // turn of 90 degrees. From 30 degrees the halfway point is 60.
       progress = [&t = g.t] { return Turned(ChildTurn(), t.rotation(), Quat::Euler(0, 90, 0)); };
       return TweenLookAt(g.t, g.t.position() + Vector3{10, 5, 0}, 1, AxisConstraint::Y, Vec3::up);
     },
     [](TweenTargets g) {
       EXPECT_LT(Vec3::Distance(g.t.forward(), {1, 0, 0}), 1e-3f);
     }},
    {"Tween::To real", Ease::InBack, -0.0877f,
     [](TweenTargets g, auto& progress) {
       g.value = 2;
       // The capture binds to the fixture's own member, not to the by-value parameter, so it stays
       // valid after this lambda has returned. InBack is at about -0.0877 at half time, which
       // takes the value from 2 down to about 1.12 before it rises.
       progress = [&value = g.value] { return (value - 2) / 10; };
       return Tween::To([&value = g.value] { return value; }, [&value = g.value](float v) { value = v; },
                        12.0f, 1);
     },
     [](TweenTargets g) { EXPECT_EQ(g.value, 12.0f); }},
    {"Tween::To vector", Ease::OutSine, 0.7071f,
     [](TweenTargets g, auto& progress) {
       g.vec = Vec3::zero;
       // One component is enough to follow the ease: y goes from 0 to 2 and is near 1.414 at half
       // time, the sine of 45 degrees times 2. The end check covers all three.
       progress = [&vec = g.vec] { return vec.y / 2; };
       return Tween::To([&vec = g.vec] { return vec; }, [&vec = g.vec](const Vector3& v) { vec = v; },
                        Vector3{1, 2, 3}, 1);
     },
     [](TweenTargets g) { EXPECT_EQ(g.vec, Vector3(1, 2, 3)); }},
    {"TweenFill", Ease::Linear, 0.5f,
     [](TweenTargets g, auto& progress) {
       auto& img = g.t.gameObject().AddComponent<Image>();
       img.fillAmount = 0.2f;
       // Fill goes from 0.2 to 0.7, so the distance to divide by is 0.5 and half time should read
       // 0.45.
       progress = [&img] { return (img.fillAmount - 0.2f) / 0.5f; };
       return TweenFill(img, 0.7f, 1);
     },
     [](TweenTargets g) { EXPECT_EQ(g.t.gameObject().GetComponent<Image>()->fillAmount, 0.7f); }},
};

class TweenBuilderTest : public TweenTest, public ::testing::WithParamInterface<TweenBuilderCase> {};

TEST_P(TweenBuilderTest, FollowsItsEaseAndCompletesOnceAtItsEnd) {
  const TweenBuilderCase& c = GetParam();
  Transform& t = MakeChild(c.name);
  const TweenTargets targets{t, value, vec};
  std::function<float()> progress;
  int completions = 0;
  Tween tw = c.make(targets, progress).OnComplete([&] { ++completions; });
  // Rows without an ease leave the tween as built, which is how the default gets tested.
  if (c.ease) tw.SetEase(*c.ease);
  Frames(5);
  EXPECT_NEAR(progress(), c.halfway, 2e-3f);
  // Nine of the ten frames have now passed, so completing here would be one frame early.
  Frames(4);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tw.IsActive());
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tw.IsActive());
  c.checkEnd(targets);
  // Runs past the end to show that the callback does not fire again and that the final value stays
  // put.
  Frames(3);
  EXPECT_EQ(completions, 1);
  c.checkEnd(targets);
  EXPECT_EQ(tweens().activeCount(), 0u);
  EXPECT_TRUE(errors.empty());
}

// Some row names hold spaces and colons, which gtest does not accept in test names, so they pass
// through CaseName first.
INSTANTIATE_TEST_SUITE_P(EachBuilder, TweenBuilderTest, ::testing::ValuesIn(kTweenBuilders),
                         [](const auto& p) { return CaseName(p.param.name); });

TEST_F(TweenTest, AxisTweensLeaveTheOtherAxesToOtherMovers) {
  Transform& t = Make("A");
  // Two tweens share one target. Had either written the whole position, it would have undone the
  // other's axis in each frame.
  TweenMoveY(t, 5, 1).SetEase(Ease::Linear);
  TweenMoveX(t, 10, 1).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(t.position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(t.position().y, 2.5f, 1e-4f);
  Frames(5);
  EXPECT_EQ(t.position(), Vector3(10, 5, 0));
}

TEST_F(TweenTest, StartValuesAreReadAtTheFirstUpdateAndEndValuesAtCreation) {
  Transform& a = Make("A");
  Transform& target = Make("Target");
  target.SetPosition({10, 0, 0});
  TweenMove(a, target.position(), 1).SetEase(Ease::Linear);
  a.SetPosition({5, 0, 0});         // before the first update: becomes the start
  target.SetPosition({100, 0, 0});  // after creation: the end does not follow
  Frames(1);
  // From the late start of 5 to the end of 10, one frame of ten covers 0.5.
  EXPECT_NEAR(a.position().x, 5.5f, 1e-5f);
  Frames(9);
  EXPECT_EQ(a.position(), Vector3(10, 0, 0));

  // With a delay, the start is read when the delay is over.
  Transform& b = Make("B");
  int done = 0;
  TweenMoveX(b, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++done; });
  Frames(3);
  EXPECT_EQ(b.position().x, 0.0f);
  b.SetPosition({4, 0, 0});
  // Six frames make 0.6 seconds, of which 0.5 were delay. One frame of play from the new start
  // gives 4 + 6 * 0.1 = 4.6.
  Frames(3);
  EXPECT_NEAR(b.position().x, 4.6f, 1e-4f);
  // This reaches 1.4 seconds. Delay and duration add up to 1.5, so completion belongs to the next
  // frame.
  Frames(8);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(b.position().x, 10.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesOnRequest) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  int doneA = 0, doneB = 0;
  Tween ta = TweenMoveX(a, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
  Tween tb = TweenMoveX(b, 10, 1).OnComplete([&] { ++doneB; });
  Frames(3);
  ta.Kill();
  tb.Kill(true);
  EXPECT_EQ(b.position().x, 10.0f);  // at once, not at the next frame
  EXPECT_EQ(doneB, 1);
  Frames(10);
  EXPECT_NEAR(a.position().x, 3.0f, 1e-4f);
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_FALSE(ta.IsActive());
  // A finished tween's handle is inert.
  ta.SetEase(Ease::InQuad).SetDelay(1).OnComplete([&] { ++doneA; }).Kill(true);
  EXPECT_EQ(doneA, 0);
  // A handle made without a tween must accept the call and do nothing.
  Tween().Kill();

  // Every tween of one target at once.
  TweenMoveX(a, 20, 1);
  TweenScale(a, 2.0f, 1);
  TweenMoveX(b, 20, 1);
  // Counts only the two live tweens of a. The one on b is untouched and runs to its end below.
  EXPECT_EQ(tweens().KillTweensOf(a), 2);
  Frames(10);
  EXPECT_NEAR(a.position().x, 3.0f, 1e-4f);
  EXPECT_EQ(b.position().x, 20.0f);
}

TEST_F(TweenTest, TweensDieSilentlyWithTheirTarget) {
  Transform& a = Make("A");
  Transform& child = Make("Child");
  child.SetParent(&a);
  GameObject& owner = Make("Owner").gameObject();
  int done = 0;
  Tween moving = TweenMove(a, {10, 0, 0}, 1).OnComplete([&] { ++done; });
  // The child is never destroyed by name: it goes with its parent, and its tween has to end as
  // well.
  Tween scaling = TweenScale(child, 3.0f, 1).OnComplete([&] { ++done; });
  // A tween made from a getter and setter has no object to watch, so SetLink ties its life to the
  // owner.
  Tween linked = Tween::To([this] { return value; }, [this](float v) { value = v; }, 50.0f, 1)
                     .SetLink(owner)
                     .OnComplete([&] { ++done; });
  Frames(3);
  Destroy(a.gameObject());
  Destroy(owner);
  Frames(1);
  // Read after the frame that follows the destruction, so later frames can be shown to leave the
  // value alone.
  float frozen = value;
  EXPECT_FALSE(moving.IsActive());
  EXPECT_FALSE(scaling.IsActive());
  EXPECT_FALSE(linked.IsActive());
  Frames(10);
  EXPECT_EQ(value, frozen);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens().activeCount(), 0u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(TweenTest, FillTweensClampToZeroAndOne) {
  auto& up = Make("Up").gameObject().AddComponent<Image>();
  auto& down = Make("Down").gameObject().AddComponent<Image>();
  up.fillAmount = 0.5f;
  // Both eases overshoot: OutBack past the end, InBack back past the start (above 1 for down).
  TweenFill(up, 1.5f, 1).SetEase(Ease::OutBack);
  TweenFill(down, -1.0f, 1).SetEase(Ease::InBack);
  // Each starts at the opposite bound, so both limits have to be reached during play for the
  // checks below to pass.
  float highest = 0.0f, lowest = 1.0f;
  for (int i = 0; i < 10; ++i) {
    engine.Frame();
    for (float f : {up.fillAmount, down.fillAmount}) {
      highest = std::max(highest, f);
      lowest = std::min(lowest, f);
    }
  }
  EXPECT_EQ(highest, 1.0f);
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_EQ(up.fillAmount, 1.0f);
  EXPECT_EQ(down.fillAmount, 0.0f);
}

TEST_F(TweenTest, AuthoredCurvesUseHermiteSegmentsAndHoldTheirEnds) {
  struct Case {
    // Between two keys the curve is a cubic Hermite. With plain ease in and out, 0.25 gives 3 *
    // 0.0625 - 2 * 0.015625 = 0.15625. In the steep case the start tangent of 2 adds 2 * 0.125 to
    // the middle value of 0.5, making 0.75. Times before the first key or after the last give that
    // key's value, and a curve without keys gives 0.
    AnimationCurve curve;
    float at, want;
  } cases[] = {
      {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {AnimationCurve::Linear(0, 0, 1, 2), 0.5f, 1.0f},
      {AnimationCurve::Linear(0, 0, 1, 2), -1.0f, 0.0f},
      {AnimationCurve::Linear(0, 0, 1, 2), 3.0f, 2.0f},
      {AnimationCurve{{{0, 0, 0, 2}, {1, 1, 0, 0}}}, 0.5f, 0.75f},  // a steep start pulls ahead
      {AnimationCurve{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}}, 0.75f, 0.5f},
      {AnimationCurve{}, 0.5f, 0.0f},
  };
  for (auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.at), c.want, 1e-5f) << "at " << c.at;
}

TEST_F(TweenTest, AnAuthoredCurveEasesInPlaceOfANamedEase) {
  // A hop: up and back down, so the tween ends where the curve ends, not at the end value.
  AnimationCurve hop{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
  Transform& t = Make("A");
  int done = 0;
  // Halfway the curve is at 1 and y at 2; at the end the curve is back at 0 and so is y.
  // Completion still fires, because it depends on time and not on reaching the end value.
  TweenMoveY(t, 2, 1).SetEase(hop).OnComplete([&] { ++done; });
  Frames(5);
  EXPECT_NEAR(t.position().y, 2.0f, 1e-5f);
  Frames(5);
  EXPECT_NEAR(t.position().y, 0.0f, 1e-5f);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, CurvesAreAuthoredAsKeyLists) {
  auto scene = SceneFromText(R"({"objects":[{"name":"T","components":[{"type":"CurveHolder","curveX":{"keys":[
      {"time":0,"value":0,"outTangent":2},{"time":1,"value":1}]}}]}]})");
  const AnimationCurve& c = scene->Find("T")->GetComponent<CurveHolder>()->curveX;
  // Tangents left out of the text count as zero. Only the first key's outgoing 2 bends the curve,
  // hence 0.75 in the middle.
  ASSERT_EQ(c.keys.size(), 2u);
  EXPECT_NEAR(c.Evaluate(0.5f), 0.75f, 1e-5f);

  // The second key is earlier than the first. The message has to lead to that very key, through
  // object, component and field.
  std::string err = SceneError(R"({"objects":[{"components":[{"type":"CurveHolder","curveX":{"keys":[
      {"time":0.5,"value":0},{"time":0.2,"value":1}]}}]}]})");
  EXPECT_NE(
      err.find(
          "scenes/S.json: objects[0].components[0].curveX.keys[1]: keyframes must be in increasing time"),
      std::string::npos)
      << err;
  err = SceneError(R"({"objects":[{"components":[{"type":"CurveHolder","curveX":{"keys":[{"tme":0}]}}]}]})");
  EXPECT_NE(err.find("unknown field \"tme\" of Keyframe"), std::string::npos) << err;
}

TEST_F(TweenTest, CallbackErrorsAreLoggedWithTheObjectAndPlayGoesOn) {
  GuardLogs guardLogs;  // the guard's log line is what this checks
  Transform& a = Make("Crate");
  // Lasts two frames, while the setter below throws in the first, so the setter's error is logged
  // first.
  TweenMoveX(a, 1, 0.2f).OnComplete([] { throw std::runtime_error("boom"); });
  int sets = 0;
  GameObject& owner = Make("Label").gameObject();
  Tween::To([] { return 0.0f; },
            [&](float) {
              ++sets;
              throw std::runtime_error("bad setter");
            },
            1.0f, 1)
      .SetLink(owner);
  Frames(5);
  EXPECT_EQ(sets, 1);  // a throwing tween ends rather than failing every frame
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "exception in 'Label' tween: bad setter");
  EXPECT_EQ(errors[1], "exception in 'Crate' tween OnComplete: boom");
  EXPECT_EQ(a.position().x, 1.0f);
}

TEST_F(TweenTest, TweensMadeInACompletionCallbackStartNextFrame) {
  Transform& t = Make("A");
  int legs = 0;
  // The second leg is added while the manager is still working on the first one's completion. It
  // must not move in that same frame, so x is exactly 10 after five frames and 10 - 10 * 0.2 = 8
  // after the sixth.
  TweenMoveX(t, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    ++legs;
    TweenMoveX(t, 0, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++legs; });
  });
  Frames(5);
  EXPECT_EQ(legs, 1);
  EXPECT_EQ(t.position().x, 10.0f);
  Frames(1);
  EXPECT_NEAR(t.position().x, 8.0f, 1e-4f);
  Frames(4);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(t.position().x, 0.0f);
}

// The tween manager is created on first use, which can happen inside another system's phase;
// so can others, enough of them to make the engine's list of systems grow while it is walked.
template <int N>
class Extra : public EngineSystem {};

class Later : public EngineSystem {
 public:
  // Same phase as SpawnsATween but a higher order number, so its turn comes after the list of
  // systems has grown.
  Later() : EngineSystem({Phase::Input}, 2) {}
  int polls = 0;
  void Step(Phase, float) override { ++polls; }
};

class SpawnsATween : public EngineSystem {
 public:
  // The fold asks for each Extra<N> in turn. Every N is a separate type, so a call with eight
  // numbers adds eight systems.
  template <int... N>
  static void Grow(Engine& e, std::integer_sequence<int, N...>) {
    (e.GetSystem<Extra<N>>(), ...);
  }
  SpawnsATween() : EngineSystem({Phase::Input}, 1) {}
  Transform* target = nullptr;
  void Step(Phase, float) override {
    // Acts once: the target is cleared at the end of the step, and later frames return here.
    if (!target) return;
    // One frame long, so it can finish in this frame only if the manager created here still gets
    // its own turn in it.
    TweenMoveX(*target, 1, 0.1f);
    Engine& e = Engine::Instance();
    Grow(e, std::make_integer_sequence<int, 8>{});
    target = nullptr;
  }
};

TEST_F(TweenTest, TheFirstTweenMayBeMadeInsideAnotherSystemsPhase) {
  Transform& t = Make("A");
  engine.GetSystem<SpawnsATween>().target = &t;
  // Asked for before the frame, so it is already in the list when the new systems are added.
  Later& later = engine.GetSystem<Later>();
  Frames(1);
  EXPECT_EQ(t.position().x, 1.0f);
  // Exactly one poll shows that growing the list neither skipped this system nor ran it twice.
  EXPECT_EQ(later.polls, 1);
}

}  // namespace
