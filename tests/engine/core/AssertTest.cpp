/*
 * Runs a table of engine API misuses and checks how the asserts answer them. In the first test
 * asserts only log, and each entry gets fresh run state and its own engine, performs its misuse
 * and reports whether the engine was left in order. The test then requires exactly one error line,
 * with the expected message and a source position in front. The second test leaves asserts in
 * their aborting mode and expects the process to die.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/Codec.h"
#include "engine/content/Registry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/state/RunState.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "support/FaultSwitch.h"

using namespace engine;

namespace {

// Two classes content would know by one name.
namespace first {
struct Twin {
  static void Bind(Binder<Twin>&) {}
};
}  // namespace first
namespace second {
struct Twin {
  static void Bind(Binder<Twin>&) {}
};
}  // namespace second

// Both calls use the same key, and the table expects one field to remain after registration.
struct BindsTwice {
  int x = 0;
  static void Bind(Binder<BindsTwice>& b) {
    b.Field("x", &BindsTwice::x);
    b.Field("x", &BindsTwice::x);
  }
};

// Adds no behavior. It is there to host delayed calls and routines.
class Plain : public Component {};

// Starts a routine while it is being destroyed.
class LateStarter : public Component {
 public:
  // Waits for one frame and ends. It is static, so the table can also make a routine without
  // having a component first.
  static Routine Idle() { co_await NextFrame{}; }
  void OnDestroy() override { StartRoutine("too late", Idle()); }
};

// Runs the engine from inside its own frame.
class Recursive : public Component {
 public:
  void Update() override { Engine::Instance().Frame(); }
};

// N only makes separate types. GetSystem<InputSystem<1>> and GetSystem<InputSystem<2>> are two
// systems that ask for the same phase and the same order 7.
template <int N>
class InputSystem : public EngineSystem {
 public:
  InputSystem() : EngineSystem({Phase::Input}, 7) {}
  void Step(Phase, float) override { ++steps; }
  int steps = 0;
};

// One misuse of the engine's API: what it does, part of the message the assert logs, and
// whether the engine then refused it (left things as they were, or did the harmless thing).
struct Misuse {
  const char* what;
  // Sets up its own objects, commits the misuse and returns true if the engine's state afterwards
  // is as it should be.
  std::function<bool(Engine&)> misuseAndCheck;
  const char* message;
};

GameObject& Make(Engine& e, const char* name) {
  return e.activeScene().CreateObject(name);
}

// Setup code in an entry must not trip an assert of its own, because the test accepts exactly one
// error per entry.
const Misuse kMisuses[] = {
    {"a negative tween duration",
     [](Engine& e) {
       Transform& t = Make(e, "Crate").transform();
       TweenMoveX(t, 5, -1);
       e.Frame();
       return t.position().x == 5.0f;  // done at once, as a zero duration is
     },
     "duration cannot be negative"},
    {"a negative tween delay",
     [](Engine& e) {
       Transform& t = Make(e, "Crate").transform();
       // The duration is zero, so the delay alone could keep the object from reaching 5 within the
       // single frame below.
       TweenMoveX(t, 5, 0).SetDelay(-1);
       e.Frame();
       return t.position().x == 5.0f;
     },
     "delay cannot be negative"},
    {"a negative delayed-call delay",
     [](Engine& e) {
       // The callback captures this local by reference, which works because the frame that runs it
       // comes before the return. The count must be exactly 1, so the call is neither lost nor
       // repeated.
       int calls = 0;
       Make(e, "Host").AddComponent<Plain>().CallLater("soon", -1, [&calls] { ++calls; });
       e.Frame();
       return calls == 1;
     },
     "negative delay"},
    {"a negative destruction delay",
     [](Engine& e) {
       // A Ref tests false once its object is destroyed, so it can be asked after the frame, when
       // a plain reference would dangle.
       Ref<GameObject> go(&Make(e, "Doomed"));
       Destroy(*go, -1);
       e.Frame();
       return !go;
     },
     "negative delay"},
    {"a routine started on a component being destroyed",
     [](Engine& e) {
       GameObject& go = Make(e, "Host");
       go.AddComponent<LateStarter>();
       // Destroying the object runs OnDestroy, which makes the late start. Nothing is left to
       // inspect afterwards, so the logged error is the whole check.
       DestroyImmediate(go);
       return true;
     },
     "started on a destroyed"},
    {"a routine started twice",
     [](Engine& e) {
       auto& host = Make(e, "Host").AddComponent<Plain>();
       Routine r = LateStarter::Idle();
       // This move empties r, so the second start gets a routine without a coroutine. No frame
       // runs in between, so "once" is still waiting when it is checked.
       host.StartRoutine("once", std::move(r));
       host.StartRoutine("twice", std::move(r));  // NOLINT(bugprone-use-after-move): the misuse
       return host.IsRoutineRunning("once") && !host.IsRoutineRunning("twice");
     },
     "has no coroutine"},
    {"a child index out of range",
     [](Engine& e) {
       GameObject& go = Make(e, "Parent");
       try {
         // The new object has no children, so index 0 is already out of range. This misuse throws
         // as well as logging, since there is no child to return.
         go.transform().GetChild(0);
       } catch (const std::out_of_range&) {
         return true;  // and in a release game the guard logs the throw too
       }
       return false;
     },
     "child index out of range"},
    {"parenting an object under its own child",
     [](Engine& e) {
       GameObject& parent = Make(e, "Parent");
       GameObject& child = e.activeScene().CreateObject("Child", &parent.transform());
       // Accepting this would make a loop of parents. Both links are checked, so the refusal must
       // not disturb the existing one either.
       parent.transform().SetParent(&child.transform());
       return parent.transform().parent() == nullptr && child.transform().parent() == &parent.transform();
     },
     "under itself or its own child"},
    {"parenting an object under one of another scene",
     [](Engine& e) {
       GameObject& kept = Make(e, "Kept");
       // Moves the object out of the active scene, which puts kept and local in different scenes.
       e.DontDestroyOnLoad(kept);
       GameObject& local = Make(e, "Local");
       local.transform().SetParent(&kept.transform());
       return local.transform().parent() == nullptr;
     },
     "of another scene"},
    {"making an object under a parent of another scene",
     [](Engine& e) {
       GameObject& kept = Make(e, "Kept");
       e.DontDestroyOnLoad(kept);
       // The object is still made, because the call has to return one, but it gets no parent.
       GameObject& made = e.activeScene().CreateObject("Made", &kept.transform());
       return made.transform().parent() == nullptr && kept.transform().childCount() == 0;
     },
     "under an object of another one"},
    {"keeping a template's object over scene loads",
     [](Engine& e) {
       // A scene made by hand, which the engine does not run. The object must still belong to it
       // after the call.
       Scene holder("holder");
       GameObject& proto = holder.CreateObject("Proto");
       e.DontDestroyOnLoad(proto);
       return proto.scene() == &holder;
     },
     "neither of the engine's scenes"},
    {"a layer out of range",
     [](Engine& e) {
       GameObject& go = Make(e, "Layered");
       // Layer 3 is set first so that a refusal, which keeps 3, differs from a reset to some
       // default. kLayerCount is one past the last valid layer.
       go.SetLayer(3);
       go.SetLayer(GameObject::kLayerCount);
       return go.layer() == 3;
     },
     "out of range"},
    {"destroying a Transform on its own",
     [](Engine& e) {
       GameObject& go = Make(e, "Whole");
       DestroyImmediate(go.transform());
       return go.GetComponent<Transform>() == &go.transform();
     },
     "cannot be destroyed on its own"},
    {"a frame run from inside a frame",
     [](Engine& e) {
       Make(e, "Host").AddComponent<Recursive>();
       e.Frame();
       // The outer frame counts once. A count of 2 would mean the nested call from Update ran too.
       return e.frameCount() == 1;
     },
     "inside a frame"},
    {"a frame time of zero",
     [](Engine& e) {
       e.SetDeltaTime(0);
       return e.deltaTime() > 0.0f;
     },
     "frame time must be positive"},
    {"two systems at one order in a phase",
     [](Engine& e) {
       auto& a = e.GetSystem<InputSystem<1>>();
       auto& b = e.GetSystem<InputSystem<2>>();
       e.Frame();
       return a.steps == 1 && b.steps == 1;  // both still step, made-first first
     },
     "at order 7"},
    {"two classes under one name",
     [](Engine&) {
       // The order matters: the class registered first keeps the name, and the second must not be
       // found afterwards.
       Registry::Get().Register<first::Twin>();
       Registry::Get().Register<second::Twin>();
       return Registry::Get().Of<second::Twin>() == nullptr && Registry::Get().Of<first::Twin>() != nullptr;
     },
     "two classes register under the name Twin"},
    {"a field bound twice", [](Engine&) { return Registry::Get().Register<BindsTwice>().fields.size() == 1; },
     "binds the field x twice"},
    {"a negative sphere radius",
     [](Engine& e) {
       auto& s = Make(e, "Ball").AddComponent<SphereCollider>();
       s.SetRadius(-1);
       // No other radius was set, so 0.5 is the value the collider started with.
       return s.radius() == 0.5f;
     },
     "radius cannot be negative"},
    {"a broadphase cell of no size",
     [](Engine&) {
       PhysicsWorld& w = PhysicsWorld::Current();
       w.SetCellSize(0);
       return w.cellSize() > 0.0f;
     },
     "positive size"},
    {"layers out of range",
     [](Engine&) {
       PhysicsWorld& w = PhysicsWorld::Current();
       // Only the second layer is invalid. Layer 0 must still meet itself, so the refused call has
       // not switched off a valid pair.
       w.SetLayersMeet(0, GameObject::kLayerCount, false);
       return w.LayersMeet(0, 0);
     },
     "out of range"},
    {"an event listener without a function",
     [](Engine&) {
       Event ev;
       ev.AddListener(nullptr);
       ev.Invoke();  // a kept empty listener would throw here
       return true;
     },
     "without a function"},
    {"no asset to put",
     [](Engine&) {
       AssetDatabase db;
       db.Put("configs/none", nullptr);
       // An empty path shows that null was not recorded under "configs/none".
       return db.PathOf(nullptr).empty();
     },
     "no asset to put"},
};

// In a release game a broken invariant is logged, once, naming the source line, and the
// engine refuses the misuse and goes on.
TEST(AssertTest, InAReleaseGameAMisuseIsLoggedAndRefused) {
  // Matches a beginning such as "engine/tween/Tween.cpp:12: assertion failed (", with one
  // lowercase directory below engine.
  const std::regex kSourceLine(R"(^engine/[a-z]+/\w+\.(h|cpp):[0-9]+: assertion failed \()");
  // Has to exist before the first misuse, because without it an assert ends the process, as the
  // next test shows.
  AssertsLog asserts;
  for (const Misuse& m : kMisuses) {
    SCOPED_TRACE(m.what);
    RunState::Fresh fresh;
    Debug::SetConsole(false);
    // Declared before the engine and so destroyed after it, which lets the sink below still write
    // here if the engine logs an error while shutting down.
    std::vector<std::string> errors;
    Debug::SetSink([&errors](Debug::Level l, const std::string& line) {
      // Other levels are dropped, so ordinary log lines do not change the count.
      if (l == Debug::Level::Error) errors.push_back(line);
    });
    Engine engine;
    EXPECT_TRUE(m.misuseAndCheck(engine));
    // Stops the test unless there is exactly one error, since the lines below read errors[0]. The
    // message guards against an empty list before calling back().
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.back());
    EXPECT_NE(errors[0].find(m.message), std::string::npos) << errors[0];
    EXPECT_TRUE(std::regex_search(errors[0], kSourceLine)) << "starts with file:line: " << errors[0];
  }
}

// In the test program (and a debug build) the first broken invariant ends the process with
// the source line and the message, so the test that broke it fails where it did.
TEST(AssertTest, InTheTestProgramAMisuseAborts) {
  RunState::Fresh fresh;
  Engine engine;
  Transform& t = engine.activeScene().CreateObject("Crate").transform();
  // The call runs in a child process, so its abort does not end the test program, and the pattern
  // is matched against what the child wrote to its error output. Where death tests are not
  // supported, the check is skipped.
  EXPECT_DEATH_IF_SUPPORTED(TweenMoveX(t, 5, -1),
                            "engine/tween/Tween\\.cpp:[0-9]+: assertion failed .*cannot be negative");
}

}  // namespace
