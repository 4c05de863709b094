/*
 * Drives small scripted components through an engine and compares the exact sequence of callbacks
 * they receive. A Recorder appends a string such as "a.Update" to the vector that g_log points to;
 * the fixture owns that vector and sets the pointer for the length of one test. Tests build
 * objects, step the engine with Frame or RunFor and then check the log. Later ones cover
 * exceptions in callbacks and references to destroyed objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/FaultSwitch.h"

using namespace engine;

namespace {

// Null outside a running test. TearDown resets it before the fixture's members go, so a callback
// raised by the engine's destruction is dropped by Rec instead of logged.
std::vector<std::string>* g_log = nullptr;

class Recorder : public Component {
 public:
  std::string tagName = "r";
  int order = 0;
  int executionOrder() const override { return order; }
  void Rec(const std::string& what) {
    if (g_log) g_log->push_back(tagName + "." + what);
  }
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    Debug::SetConsole(false);
  }
  void TearDown() override { g_log = nullptr; }
  Recorder& Add(GameObject& go, const std::string& name, int order = 0) {
    // The tag and order are set after AddComponent returns, so a callback that runs inside it is
    // logged under the default tag "r". Tests that check Awake by name therefore add to a loading
    // scene or an inactive object.
    auto& r = go.AddComponent<Recorder>();
    r.tagName = name;
    r.order = order;
    return r;
  }
  std::vector<std::string> log;
  Engine engine{1.0f / 60.0f, 1};
};

TEST_F(LifecycleTest, FullOrderOfCallbacks) {
  auto scene = std::make_unique<Scene>("S");
  // A loading scene holds Awake back until SetActiveScene, by which time the component has its
  // name and order.
  scene->SetLoading(true);
  GameObject& go = scene->CreateObject("A");
  Add(go, "a");
  engine.SetActiveScene(std::move(scene));
  engine.Frame();
  engine.Frame();
  // The object still gets its Update and LateUpdate in the third frame; OnDisable and OnDestroy
  // follow them.
  Destroy(go);
  engine.Frame();
  std::vector<std::string> want = {"a.Awake",      "a.OnEnable",  "a.Start",      "a.Update",
                                   "a.LateUpdate", "a.Update",    "a.LateUpdate", "a.Update",
                                   "a.LateUpdate", "a.OnDisable", "a.OnDestroy"};
  EXPECT_EQ(log, want);
}

TEST_F(LifecycleTest, ExecutionOrderThenCreationOrder) {
  auto scene = std::make_unique<Scene>("S");
  scene->SetLoading(true);
  // Sorted by order the result is -100, 0, 0, 5, with the tie settled by creation. Awake and
  // OnEnable run as a pair for one component before the next one wakes.
  Add(scene->CreateObject("A"), "late", 5);
  Add(scene->CreateObject("B"), "first", -100);
  Add(scene->CreateObject("C"), "mid1", 0);
  Add(scene->CreateObject("D"), "mid2", 0);
  engine.SetActiveScene(std::move(scene));
  std::vector<std::string> want = {"first.Awake", "first.OnEnable", "mid1.Awake", "mid1.OnEnable",
                                   "mid2.Awake",  "mid2.OnEnable",  "late.Awake", "late.OnEnable"};
  EXPECT_EQ(log, want);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivation) {
  GameObject& parent = engine.activeScene().CreateObject("P");
  parent.SetActive(false);
  GameObject& child = engine.activeScene().CreateObject("C", &parent.transform());
  Add(child, "c");
  EXPECT_TRUE(log.empty());
  parent.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  log.clear();
  // Awake belongs to the first activation alone, so this second round gives OnDisable and
  // OnEnable.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNotEnableOrUpdate) {
  GameObject& go = engine.activeScene().CreateObject("A");
  go.SetActive(false);
  auto& r = Add(go, "a");
  r.SetEnabled(false);
  go.SetActive(true);
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.Awake"}));
  log.clear();
  r.SetEnabled(true);
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

class Thrower : public Component {
 public:
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(LifecycleTest, ExceptionIsLoggedAndFrameGoesOn) {
  GuardLogs guardLogs;  // the guard's log line is what this checks
  GameObject& a = engine.activeScene().CreateObject("Bad");
  auto& t = a.AddComponent<Thrower>();
  GameObject& b = engine.activeScene().CreateObject("Good");
  Add(b, "b");
  std::vector<std::string> errors;
  Debug::SetSink([&](Debug::Level l, const std::string& m) {
    if (l == Debug::Level::Error) errors.push_back(m);
  });
  log.clear();
  engine.Frame();
  // The sink holds references to locals of this test, so it must go before they do.
  Debug::SetSink(nullptr);
  EXPECT_EQ(t.updates, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Bad"), std::string::npos);
  EXPECT_NE(std::find(log.begin(), log.end(), "b.Update"), log.end());
}

// The test program's guard throws on what it catches, so a fault in a callback fails the test
// that caused it instead of a log line nobody reads.
TEST_F(LifecycleTest, InTheTestProgramAGuardedExceptionReachesTheTest) {
  engine.activeScene().CreateObject("Bad").AddComponent<Thrower>();
  EXPECT_THROW(engine.Frame(), std::runtime_error);
  // Until this exists the exception leaves Frame; from here on the same fault adds one to the
  // error count instead.
  GuardLogs guardLogs;
  const int errors = Debug::errorCount();
  EXPECT_NO_THROW(engine.Frame()) << "the frame after it runs as before";
  EXPECT_EQ(Debug::errorCount(), errors + 1);
}

TEST_F(LifecycleTest, RefTurnsFalseAtTheEndOfTheFrame) {
  GameObject& go = engine.activeScene().CreateObject("A");
  auto& r = Add(go, "a");
  Ref<Recorder> ref(&r);
  Ref<GameObject> goRef(&go);
  Destroy(go, 0.5f);
  engine.Frame();
  EXPECT_TRUE(ref);
  // One frame plus this is about 0.517 s, past the 0.5 s delay.
  engine.RunFor(0.5);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_THROW(ref->Rec("x"), MissingReferenceError);
  Ref<Recorder> empty;
  EXPECT_FALSE(empty);
  EXPECT_THROW(*empty, MissingReferenceError);
}

TEST_F(LifecycleTest, DestroyingAParentTakesChildrenAndPrunesLists) {
  GameObject& p = engine.activeScene().CreateObject("P");
  GameObject& c = engine.activeScene().CreateObject("C", &p.transform());
  std::vector<Ref<GameObject>> list{&p, &c};
  Add(c, "c");
  Destroy(p);
  engine.Frame();
  // The child was not destroyed by a call of its own; its entry goes because the parent took it
  // along.
  RemoveDestroyed(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(engine.activeScene().objects().size(), 0u);
  EXPECT_NE(std::find(log.begin(), log.end(), "c.OnDestroy"), log.end());
}

}  // namespace
