#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/AllModules.h"
#include "engine/content/Contexts.h"
#include "engine/content/Registry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/CaseName.h"
#include "support/FaultSwitch.h"

using namespace engine;

namespace {

// Writes "Receiver.Enter(Other)" / "Receiver.Exit(Other)" for every trigger callback, and can
// run a hook from inside the handler.
class TriggerLog : public Component {
 public:
  // Borrowed, not owned. It must be set before the first callback, because both handlers write
  // through it without a null check.
  std::vector<std::string>* log = nullptr;
  std::function<void(Collider&)> onEnter;
  std::function<void(Collider&)> onExit;
  void OnTriggerEnter(Collider& other) override {
    log->push_back(gameObject().name() + ".Enter(" + other.gameObject().name() + ")");
    // The hook runs last, after the line is logged. A hook that throws still leaves its line, and
    // one that destroys the other collider's object does no harm here, because other is not used
    // again.
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back(gameObject().name() + ".Exit(" + other.gameObject().name() + ")");
    if (onExit) onExit(other);
  }
};

// Fixture whose helpers give each object a collider and a TriggerLog that writes to the same log.
// The scene owns the objects; tests hold plain references, which end with the object.
class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::SetConsole(false); }

  GameObject& Sphere(const std::string& name, Vector3 pos, float radius = 0.5f, bool trigger = false) {
    GameObject& go = engine.activeScene().CreateObject(name);
    go.transform().SetPosition(pos);
    auto& c = go.AddComponent<SphereCollider>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    go.AddComponent<TriggerLog>().log = &log;
    return go;
  }
  GameObject& Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
    GameObject& go = engine.activeScene().CreateObject(name);
    go.transform().SetPosition(pos);
    auto& c = go.AddComponent<BoxCollider>();
    c.SetSize(size);
    c.SetIsTrigger(trigger);
    go.AddComponent<TriggerLog>().log = &log;
    return go;
  }
  // Empties the log as it returns it, so each expectation covers just the frames run since the
  // previous call. A test that skips a Take sees the older lines mixed into the next one.
  std::vector<std::string> Take() {
    auto out = log;
    log.clear();
    return out;
  }
  using Lines = std::vector<std::string>;

  Engine engine{1.0f / 60.0f, 7};
  std::vector<std::string> log;
};

TEST_F(TriggerTest, EnterAndExitReachBothSidesWithTheOtherCollider) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f, true);
  // The unit box at x = 5 has its near face at 4.5, well outside the sphere's reach of 1.0, so the
  // first frame has to stay silent.
  GameObject& player = Box("Player", {5, 0, 0}, Vector3{1.0f});
  player.SetTag("Player");
  Collider* seen = nullptr;
  zone.GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
    seen = &other;
    EXPECT_TRUE(other.CompareTag("Player"));
  };
  engine.Frame();
  EXPECT_TRUE(Take().empty());

  player.transform().SetPosition({1.2f, 0, 0});  // box face at 0.7, sphere reaches 1.0
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"Zone.Enter(Player)", "Player.Enter(Zone)"}));
  // Compares addresses, so the handler must receive the other object's actual collider and not the
  // receiver's own.
  EXPECT_EQ(seen, player.GetComponent<BoxCollider>());
  EXPECT_TRUE(
      PhysicsWorld::Current().IsTouching(*zone.GetComponent<Collider>(), *player.GetComponent<Collider>()));

  engine.Frame();  // staying inside raises nothing
  EXPECT_TRUE(Take().empty());

  // The near face is now at 1.6 - 0.5 = 1.1, just beyond the sphere's 1.0, so the pair has to end.
  player.transform().SetPosition({1.6f, 0, 0});
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"Zone.Exit(Player)", "Player.Exit(Zone)"}));
  EXPECT_EQ(PhysicsWorld::Current().pairCount(), 0u);
}

// The world reads only the colliders it was told about (by their setters, by content, or by a
// change of their transform or of one above it), so every way of moving or reshaping one must
// reach it. Each case starts with a ball 3 units from a trigger zone of radius 1 and changes
// one thing that brings them together; "still" cases change nothing that matters.
struct MoverChange {
  const char* what;
  bool box;  // the mover is a 1 x 1 x 5 box, long along Z, instead of a ball of radius 0.5
  std::function<void(GameObject& mover, GameObject& holder, GameObject& zone)> change;
  bool enters;
};
void PrintTo(const MoverChange& c, std::ostream* os) {
  *os << c.what;
}

const MoverChange kMoverChanges[] = {
    {"world position", false,
     [](GameObject& m, GameObject&, GameObject&) {
       m.transform().SetPosition(m.transform().position() - Vector3(2, 0, 0));
     },
     true},
    {"local position", false,
     [](GameObject& m, GameObject&, GameObject&) {
       m.transform().SetLocalPosition({1, 0, 0});
     },
     true},
    {"translate", false,
     [](GameObject& m, GameObject&, GameObject&) {
       m.transform().Translate({-2, 0, 0});
     },
     true},
    {"the parent moves", false,
     [](GameObject&, GameObject& h, GameObject&) {
       h.transform().Translate({-2, 0, 0});
     },
     true},
    {"the parent shrinks", false,
     [](GameObject&, GameObject& h, GameObject&) { h.transform().SetLocalScale(Vector3(0.3f)); }, true},
    {"own scale grows", false,
     [](GameObject& m, GameObject&, GameObject&) { m.transform().SetLocalScale(Vector3(5.0f)); }, true},
    {"a new parent", false,
     [](GameObject& m, GameObject&, GameObject& z) {
       GameObject& near = z.scene()->CreateObject("Near");
       near.transform().SetPosition(z.transform().position() - Vector3(2, 0, 0));
       m.transform().SetParent(&near.transform(), false);  // keeps its local (3, 0, 0)
     },
     true},
    {"radius", false,
     [](GameObject& m, GameObject&, GameObject&) { m.GetComponent<SphereCollider>()->SetRadius(2.5f); },
     true},
    {"centre", false,
     [](GameObject& m, GameObject&, GameObject&) {
       m.GetComponent<Collider>()->SetCenter({-2.5f, 0, 0});
     },
     true},
    {"size", true,
     [](GameObject& m, GameObject&, GameObject&) {
       m.GetComponent<BoxCollider>()->SetSize({5, 1, 1});
     },
     true},
    {"world rotation", true,
     [](GameObject& m, GameObject&, GameObject&) { m.transform().SetRotation(Quat::Euler(0, 90, 0)); }, true},
    {"local euler angles", true,
     [](GameObject& m, GameObject&, GameObject&) {
       m.transform().SetLocalEulerAngles({0, 90, 0});
     },
     true},
    {"look at", true,
     [](GameObject& m, GameObject&, GameObject& z) { m.transform().LookAt(z.transform().position()); }, true},
    {"the parent turns", true,
     [](GameObject&, GameObject& h, GameObject&) { h.transform().SetLocalRotation(Quat::Euler(0, 90, 0)); },
     true},
    {"content writes the radius", false,
     [](GameObject& m, GameObject&, GameObject&) {
       RegisterEngineTypes();
       const TypeInfo* info = Registry::Get().Of<SphereCollider>();
       ReadContext ctx;
       info->FindField("radius")->read(info->fromObject(m.GetComponent<SphereCollider>()), Json(2.5), ctx);
     },
     true},
    {"still: set to where it is", false,
     [](GameObject& m, GameObject&, GameObject&) { m.transform().SetPosition(m.transform().position()); },
     false},
    {"still: turning a ball", false,
     [](GameObject& m, GameObject&, GameObject&) { m.transform().SetRotation(Quat::Euler(0, 90, 0)); },
     false},
};

class TriggerMoverTest : public TriggerTest, public ::testing::WithParamInterface<MoverChange> {};

TEST_P(TriggerMoverTest, TheChangeIsSeenAtTheNextStep) {
  const MoverChange& c = GetParam();
  const float x = 100.0f;
  GameObject& zone = Sphere("Zone", {x, 0, 0}, 1.0f, true);
  // The mover hangs below a holder placed on the zone, 3 units out along X; a box mover
  // turned by 90 degrees about Y reaches 2.5 units back towards the zone.
  GameObject& holder = engine.activeScene().CreateObject("Holder");
  holder.transform().SetPosition({x, 0, 0});
  GameObject& mover = c.box ? Box("Mover", {x + 3, 0, 0}, {1, 1, 5}) : Sphere("Mover", {x + 3, 0, 0});
  mover.transform().SetParent(&holder.transform());
  if (c.box) holder.transform().SetPosition({x + 3, 0, 0}), mover.transform().SetLocalPosition({0, 0, 0});
  engine.Frame();
  ASSERT_TRUE(Take().empty());
  c.change(mover, holder, zone);
  engine.Frame();
  const Lines want = c.enters ? Lines{"Zone.Enter(Mover)", "Mover.Enter(Zone)"} : Lines{};
  EXPECT_EQ(Take(), want);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfMovingOrReshapingACollider, TriggerMoverTest,
                         ::testing::ValuesIn(kMoverChanges),
                         [](const auto& p) { return CaseName(p.param.what); });

// The reverse direction: a pair must end when its shapes part or stop qualifying.
TEST_F(TriggerTest, EveryWayOfEndingAnOverlapIsSeenAtTheNextStep) {
  struct Case {
    const char* what;
    std::function<void(GameObject& mover, GameObject& zone)> change;
  };
  const std::vector<Case> cases = {
      {"moved away",
       [](GameObject& m, GameObject&) {
         m.transform().Translate({5, 0, 0});
       }},
      {"shrunk", [](GameObject& m, GameObject&) { m.GetComponent<SphereCollider>()->SetRadius(0.1f); }},
      {"centre moved off",
       [](GameObject& m, GameObject&) {
         m.GetComponent<Collider>()->SetCenter({5, 0, 0});
       }},
      {"the zone is no trigger any more",
       [](GameObject&, GameObject& z) { z.GetComponent<Collider>()->SetIsTrigger(false); }},
      {"the zone's parent scales it down",
       [](GameObject&, GameObject& z) { z.transform().parent()->SetLocalScale(Vector3(0.1f)); }},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    x += 100.0f;
    GameObject& holder = engine.activeScene().CreateObject("Holder");
    holder.transform().SetPosition({x, 0, 0});
    GameObject& zone = Sphere("Zone", {x, 0, 0}, 1.0f, true);
    zone.transform().SetParent(&holder.transform());
    // Centres 1.2 apart with radii summing to 1.5 give a shallow overlap that small changes can
    // end. Shrinking the mover to 0.1 leaves a reach of 1.1, and scaling the zone's parent by 0.1
    // leaves 0.1 + 0.5 = 0.6. Dropping the trigger flag moves nothing, but leaves two solids,
    // which do not form a pair.
    GameObject& mover = Sphere("Mover", {x + 1.2f, 0, 0});
    engine.Frame();
    ASSERT_EQ(Take(), (Lines{"Zone.Enter(Mover)", "Mover.Enter(Zone)"})) << c.what;
    c.change(mover, zone);
    engine.Frame();
    EXPECT_EQ(Take(), (Lines{"Zone.Exit(Mover)", "Mover.Exit(Zone)"})) << c.what;
  }
}

// No case sets a position, so the spheres share one place and the outcome rests on the trigger
// flags and on who owns the colliders, not on distance.
TEST_F(TriggerTest, WhichPairsCount) {
  struct Case {
    const char* name;
    bool aTrigger, bTrigger;
    bool sameObject, sameBody;
    bool expectEvents;
  } cases[] = {
      {"trigger and solid", true, false, false, false, true},
      {"two triggers", true, true, false, false, true},
      {"two solids", false, false, false, false, false},
      {"same object", true, false, true, false, false},
      {"same rigid body", true, false, false, true, false},
  };
  for (const auto& c : cases) {
    Engine e{1.0f / 60.0f, 1};
    log.clear();
    GameObject& a = e.activeScene().CreateObject("A");
    a.AddComponent<TriggerLog>().log = &log;
    a.AddComponent<SphereCollider>().SetIsTrigger(c.aTrigger);
    // Stays on A in the same-object case, so the second sphere becomes another collider of A and
    // no B is made.
    GameObject* bObj = &a;
    if (!c.sameObject) {
      bObj = &e.activeScene().CreateObject("B", c.sameBody ? &a.transform() : nullptr);
      bObj->AddComponent<TriggerLog>().log = &log;
    }
    // B was made as a child of A in this case, so a body on A covers both colliders. Kinematic
    // keeps the simulation's forces from moving them.
    if (c.sameBody) a.AddComponent<Rigidbody>().isKinematic = true;
    bObj->AddComponent<SphereCollider>().SetIsTrigger(c.bTrigger);
    e.Frame();
    EXPECT_EQ(!log.empty(), c.expectEvents) << c.name;
  }
}

TEST_F(TriggerTest, ExitsComeBeforeEntersAndEarlierCollidersFirst) {
  Sphere("ZoneA", {0, 0, 0}, 1.0f, true);
  Sphere("ZoneB", {10, 0, 0}, 1.0f, true);
  GameObject& walker = Sphere("Walker", {0, 0, 0}, 0.5f);
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"ZoneA.Enter(Walker)", "Walker.Enter(ZoneA)"}));
  // One jump of 10 units ends the pair with ZoneA and starts the one with ZoneB in the same step,
  // which is what makes the order of exits and enters visible. Within a pair, the zone's collider
  // was made first and is told first.
  walker.transform().SetPosition({10, 0, 0});
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"ZoneA.Exit(Walker)", "Walker.Exit(ZoneA)", "ZoneB.Enter(Walker)",
                           "Walker.Enter(ZoneB)"}));
}

TEST_F(TriggerTest, LeavingTheWorldDropsPairsWithoutExitAndComingBackEntersAgain) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> leave, back;
  } cases[] = {
      {"collider disabled", [](GameObject& g) { g.GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject& g) { g.GetComponent<Collider>()->SetEnabled(true); }},
      {"object deactivated", [](GameObject& g) { g.SetActive(false); },
       [](GameObject& g) { g.SetActive(true); }},
      {"parent deactivated", [](GameObject& g) { g.transform().parent()->gameObject().SetActive(false); },
       [](GameObject& g) { g.transform().parent()->gameObject().SetActive(true); }},
  };
  for (const auto& c : cases) {
    Engine e{1.0f / 60.0f, 1};
    log.clear();
    GameObject& zone = e.activeScene().CreateObject("Zone");
    zone.AddComponent<SphereCollider>().SetIsTrigger(true);
    zone.AddComponent<TriggerLog>().log = &log;
    // The body needs a parent so that one case can switch it off from above, without touching the
    // body itself.
    GameObject& holder = e.activeScene().CreateObject("Holder");
    GameObject& body = e.activeScene().CreateObject("Body", &holder.transform());
    body.AddComponent<SphereCollider>();
    body.AddComponent<TriggerLog>().log = &log;
    e.Frame();
    EXPECT_EQ(Take(), (Lines{"Zone.Enter(Body)", "Body.Enter(Zone)"})) << c.name;
    c.leave(body);
    // Two frames run before the check, so an exit that came a step late would be caught as well as
    // an immediate one.
    e.Frame();
    e.Frame();
    EXPECT_TRUE(Take().empty()) << c.name;
    EXPECT_EQ(PhysicsWorld::Current().pairCount(), 0u) << c.name;
    c.back(body);
    e.Frame();
    EXPECT_EQ(Take(), (Lines{"Zone.Enter(Body)", "Body.Enter(Zone)"})) << c.name;
  }
}

TEST_F(TriggerTest, DestroyedColliderRaisesNoExit) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f, true);
  GameObject& coin = Sphere("Coin", {0, 0, 0});
  engine.Frame();
  // Throws away the enter lines of the starting overlap, so that the later check sees just what
  // the destruction causes.
  Take();
  Destroy(coin);
  engine.Frame();  // destroyed at the end of this frame
  // Destroy takes effect only at the end of the frame before, so a second frame is needed for a
  // physics step to run without the coin.
  engine.Frame();
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(PhysicsWorld::Current().colliderCount(), 1u);
  // Destroying just the collider component behaves the same.
  GameObject& other = Sphere("Other", {0, 0, 0});
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"Zone.Enter(Other)", "Other.Enter(Zone)"}));
  // The object and its TriggerLog outlive the collider, so a receiver is still there and an exit
  // for this pair would show up in the log.
  DestroyImmediate(*other.GetComponent<Collider>());
  engine.Frame();
  EXPECT_TRUE(Take().empty());
  (void)zone;
}

TEST_F(TriggerTest, HandlerThatSwitchesAColliderOffStopsThatPairsNotifications) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 2.0f, true);
  GameObject& a = Sphere("A", {5, 0, 0});
  GameObject& b = Sphere("B", {6, 0, 0});
  // The zone turns B off when A arrives: B's enter, due in the same step, is never delivered.
  zone.GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
    // Works because A was created before B, so the zone hears about A first, while B's enter is
    // still waiting. Both balls move within the zone's combined reach of 2.5 in the same step.
    if (&other.gameObject() == &a) b.GetComponent<Collider>()->SetEnabled(false);
  };
  engine.Frame();
  a.transform().SetPosition({0.5f, 0, 0});
  b.transform().SetPosition({-0.5f, 0, 0});
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"Zone.Enter(A)", "A.Enter(Zone)"}));
  engine.Frame();
  EXPECT_TRUE(Take().empty());
  // The undelivered enter is not lost for good: once B is enabled again the overlap counts as new
  // and both sides are told.
  b.GetComponent<Collider>()->SetEnabled(true);
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"Zone.Enter(B)", "B.Enter(Zone)"}));

  // A handler that deactivates its own object cuts its partner's notification short too.
  a.GetComponent<TriggerLog>()->onExit = [&](Collider&) {};
  // The zone's handler switches off the object that just left. A is next in line for the same exit
  // and hears nothing, so only the zone's line is logged.
  zone.GetComponent<TriggerLog>()->onExit = [&](Collider& other) { other.gameObject().SetActive(false); };
  a.transform().SetPosition({9, 0, 0});
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"Zone.Exit(A)"}));
  EXPECT_EQ(PhysicsWorld::Current().pairCount(), 1u);  // zone and B
}

TEST_F(TriggerTest, HandlersMayDestroyAndCreateCollidersSafely) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 2.0f, true);
  Sphere("A", {0, 0, 0});
  Sphere("B", {0.5f, 0, 0});
  GameObject* spawned = nullptr;
  zone.GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
    // The name check makes the hook act for A alone. Otherwise the arrival of B or C would also
    // destroy an object and spawn another.
    if (other.gameObject().name() == "A") {
      // Destroys the other collider's object while its own side is still to be told, and
      // makes a new overlapping collider that must wait for the next step.
      DestroyImmediate(other.gameObject());
      spawned = &Sphere("C", {0, 0, 0});
    }
  };
  engine.Frame();
  // A.Enter is missing because A is gone before its turn, while the pair with B is still delivered
  // in full. C overlaps the zone already but shows up only after the next frame.
  EXPECT_EQ(Take(), (Lines{"Zone.Enter(A)", "Zone.Enter(B)", "B.Enter(Zone)"}));
  ASSERT_NE(spawned, nullptr);
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"Zone.Enter(C)", "C.Enter(Zone)"}));
  // The zone touches B and C. Those two overlap each other as well, but both are solid and so do
  // not count.
  EXPECT_EQ(PhysicsWorld::Current().pairCount(), 2u);
}

TEST_F(TriggerTest, ReceiverDestroyedByAnEarlierOneIsNotTold) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f, true);
  auto& late = zone.AddComponent<TriggerLog>();
  late.log = &log;
  late.onEnter = [&](Collider&) { log.push_back("late heard it"); };
  zone.GetComponent<TriggerLog>()->onEnter = [&](Collider&) { DestroyImmediate(late); };
  Sphere("A", {0, 0, 0});
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"Zone.Enter(A)", "A.Enter(Zone)"}));
}

// A crowd made on one spot pairs every member with every other; walking apart ends those pairs
// one by one from lists thousands long, and each end is an exit on both sides.
TEST_F(TriggerTest, CrowdOnOneSpotPairsAllAndPartsCleanly) {
  constexpr int kCrowd = 40;
  std::vector<GameObject*> crowd;
  for (int i = 0; i < kCrowd; ++i) crowd.push_back(&Sphere("W" + std::to_string(i), {0, 0, 0}, 0.5f, true));
  engine.Frame();
  auto& world = PhysicsWorld::Current();
  EXPECT_EQ(world.pairCount(), size_t{kCrowd * (kCrowd - 1) / 2});
  EXPECT_EQ(Take().size(), size_t{kCrowd * (kCrowd - 1)});
  // Every other walker steps out along a line, two units apart: the ones left behind still
  // touch each other, the ones that went touch nobody.
  for (int i = 1; i < kCrowd; i += 2)
    crowd[i]->transform().SetPosition({2.0f * static_cast<float>(i + 1), 0, 0});
  engine.Frame();
  const int stayed = kCrowd / 2;
  const size_t ended = size_t{kCrowd * (kCrowd - 1) / 2} - size_t{stayed * (stayed - 1) / 2};
  EXPECT_EQ(world.pairCount(), size_t{stayed * (stayed - 1) / 2});
  const Lines exits = Take();
  EXPECT_EQ(exits.size(), 2 * ended);
  EXPECT_EQ(exits.front(), "W0.Exit(W1)");  // earlier colliders first
  for (int i = 0; i < kCrowd; ++i)
    for (int j = i + 1; j < kCrowd; ++j)
      EXPECT_EQ(world.IsTouching(*crowd[i]->GetComponent<Collider>(), *crowd[j]->GetComponent<Collider>()),
                i % 2 == 0 && j % 2 == 0)
          << i << "," << j;
  // Leaving the world from the middle of long lists drops exactly that one's pairs.
  DestroyImmediate(*crowd[0]);
  EXPECT_EQ(world.pairCount(), size_t{(stayed - 1) * (stayed - 2) / 2});
  engine.Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, HandlerExceptionIsLoggedAndOtherReceiversStillHearIt) {
  GuardLogs guardLogs;  // the guard's log line is what this checks
  std::vector<std::string> errors;
  Debug::SetSink([&](Debug::Level l, const std::string& m) {
    if (l == Debug::Level::Error) errors.push_back(m);
  });
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f, true);
  zone.GetComponent<TriggerLog>()->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
  auto& second = zone.AddComponent<TriggerLog>();
  second.log = &log;
  Sphere("Body", {0, 0, 0});
  engine.Frame();
  Debug::SetSink(nullptr);
  EXPECT_EQ(Take(), (Lines{"Zone.Enter(Body)", "Zone.Enter(Body)", "Body.Enter(Zone)"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("OnTriggerEnter"), std::string::npos);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(TriggerTest, DisabledComponentsStillHearTriggers) {
  GameObject& zone = Sphere("Zone", {0, 0, 0}, 1.0f, true);
  // Disables only the listening component. The zone's collider stays enabled, so the pair still
  // forms.
  zone.GetComponent<TriggerLog>()->SetEnabled(false);
  Sphere("Body", {0, 0, 0});
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"Zone.Enter(Body)", "Body.Enter(Zone)"}));
}

TEST_F(TriggerTest, OrientedAndScaledBoxesOverlapWhereTheyAre) {
  // A long thin box turned 45 degrees about Y, scaled along its own X to 10 x 1 x 0.2.
  GameObject& bar = Box("Bar", {0, 0, 0}, {1, 1, 0.2f}, true);
  bar.transform().SetLocalScale({10, 1, 1});
  bar.transform().SetEulerAngles({0, 45, 0});
  // Taken from the transform, so the probe follows the bar's real long axis whichever way a
  // positive turn goes.
  const Vector3 along = bar.transform().right();
  GameObject& probe = Sphere("Probe", along * 4.0f, 0.2f);
  engine.Frame();
  // One line for each side of the pair. The bar's half length is 0.5 * 10 = 5, so a probe at 4 is
  // well inside.
  EXPECT_EQ(Take().size(), 2u);
  // Inside the bar's world bounds and inside its unturned footprint, but off the turned bar.
  probe.transform().SetPosition({3, 0, 0});
  engine.Frame();
  EXPECT_EQ(Take(), (Lines{"Bar.Exit(Probe)", "Probe.Exit(Bar)"}));
  // The end is at 5 and the probe's radius is 0.2, so contact stops at 5.2: a centre at 5.3 misses
  // and one at 5.1 touches.
  probe.transform().SetPosition(along * 5.3f);  // just past the bar's end
  engine.Frame();
  EXPECT_TRUE(Take().empty());
  probe.transform().SetPosition(along * 5.1f);
  engine.Frame();
  EXPECT_EQ(Take().size(), 2u);
}

// The incremental pair set must agree with a brute-force check of every pair, whatever moves,
// joins, leaves or crosses cells, including colliders too big for the grid.
class PairChurn : public ::testing::TestWithParam<float> {};

TEST_P(PairChurn, PairSetMatchesBruteForce) {
  Debug::SetConsole(false);
  Engine engine{1.0f / 60.0f, 1};
  PhysicsWorld::Current().SetCellSize(GetParam());
  // A fixed seed repeats the same scene and moves on every run, so a reported frame and pair can
  // be found again.
  Random rng(42);
  std::vector<Collider*> all;
  for (int i = 0; i < 150; ++i) {
    GameObject& go = engine.activeScene().CreateObject("C" + std::to_string(i));
    go.transform().SetPosition({rng.Range(-20.0f, 20.0f), rng.Range(-1.0f, 1.0f), rng.Range(-20.0f, 20.0f)});
    go.transform().SetEulerAngles({0, rng.Range(0.0f, 360.0f), 0});
    Collider* c;
    if (i % 2 == 0) {
      auto& s = go.AddComponent<SphereCollider>();
      s.SetRadius(i == 0 ? 30.0f : rng.Range(0.2f, 2.0f));  // one oversize
      c = &s;
    } else {
      auto& b = go.AddComponent<BoxCollider>();
      b.SetSize({rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f), rng.Range(0.2f, 3.0f)});
      c = &b;
    }
    c->SetIsTrigger(rng.Range(0, 3) == 0);
    all.push_back(c);
    if (i % 15 == 5) {
      // A body carrying a child trigger: the two never pair, and moving the body moves both.
      go.AddComponent<Rigidbody>().isKinematic = true;
      GameObject& child = engine.activeScene().CreateObject("K", &go.transform());
      child.transform().SetLocalPosition({0.5f, 0, 0});
      auto& k = child.AddComponent<SphereCollider>();
      k.SetIsTrigger(true);
      all.push_back(&k);
    }
  }
  auto& world = PhysicsWorld::Current();
  // Sums the touching pairs of every frame, so a pair that lasts ten frames adds ten. It does not
  // count new overlaps.
  int enters = 0;
  for (int frame = 0; frame < 60; ++frame) {
    for (Collider* c : all) {
      // Low rolls move a collider, switch it on or off, or flip its trigger flag. From 13 up
      // nothing is done to it, so many pairs must carry over correctly from frame to frame without
      // a change of their own.
      int roll = rng.Range(0, 100);
      if (roll < 10) {
        c->transform().Translate({rng.Range(-1.5f, 1.5f), 0, rng.Range(-1.5f, 1.5f)});
      } else if (roll < 12) {
        c->SetEnabled(!c->enabled());
      } else if (roll < 13) {
        c->SetIsTrigger(!c->isTrigger());
      }
    }
    engine.Frame();
    size_t expected = 0;
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        Collider& a = *all[i];
        Collider& b = *all[j];
        // The first half matters: two colliders without a body both return null, and comparing
        // those alone would treat them as one body and rule the pair out.
        bool sameBody = a.attachedRigidbody() && a.attachedRigidbody() == b.attachedRigidbody();
        bool want = a.isActiveAndEnabled() && b.isActiveAndEnabled() && (a.isTrigger() || b.isTrigger()) &&
                    !sameBody && ShapesOverlap(a.worldShape(), b.worldShape());
        expected += want;
        ASSERT_EQ(world.IsTouching(a, b), want) << "frame " << frame << " pair " << i << "," << j;
      }
    // The loop above asks about known pairs one at a time. The total also catches entries the set
    // holds beyond those, such as leftovers or duplicates.
    EXPECT_EQ(world.pairCount(), expected);
    enters += static_cast<int>(expected);
  }
  EXPECT_GT(enters, 100);  // the scene really had overlaps to track
}
// Large cells hold many colliders each; small ones spread a collider over many cells and
// push the big ones into the oversize list.
INSTANTIATE_TEST_SUITE_P(CellSizes, PairChurn, ::testing::Values(4.0f, 0.75f));

}  // namespace
