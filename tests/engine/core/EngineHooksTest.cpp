#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// A game-style collider that overrides every callback without calling its base: the engine's
// own bookkeeping must still put it in and take it out of the physics world.
class NoisyTrigger : public SphereCollider {
 public:
  explicit NoisyTrigger(std::vector<std::string>* l) : log(l) { SetIsTrigger(true); }
  std::vector<std::string>* log;
  void OnEnable() override { log->push_back("enable"); }
  void OnDisable() override { log->push_back("disable"); }
  void OnDestroy() override { log->push_back("destroy"); }
  void OnTriggerEnter(Collider& other) override { log->push_back("enter " + other.gameObject().name()); }
};

TEST(EngineHooksTest, OverridingCallbacksKeepsAnEngineComponentInItsSystem) {
  Debug::SetConsole(false);
  Engine engine;
  std::vector<std::string> log;
  GameObject& a = engine.activeScene().CreateObject("A");
  auto& trigger = a.AddComponent<NoisyTrigger>(&log);
  engine.activeScene().CreateObject("B").AddComponent<SphereCollider>();
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"enable", "enter B"}));

  // Leaving drops the pair silently; joining again finds the overlap afresh.
  trigger.SetEnabled(false);
  trigger.SetEnabled(true);
  engine.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"enable", "enter B", "disable", "enable", "enter B"}));
  DestroyImmediate(a);
  EXPECT_EQ(log.back(), "destroy");
  engine.Frame();  // a collider that left is never touched again (ASan would catch it)
}

// Only classes with an Update or LateUpdate of their own are walked; an override further up the
// class line (here a protected one) counts.
class Inert : public Component {};
class Ticks : public Component {
 protected:
  void Update() override { ++ticks; }

 public:
  int ticks = 0;
};
class TicksToo : public Ticks {};
class LateOnly : public Component {
 public:
  void LateUpdate() override { ++lateTicks; }
  int lateTicks = 0;
};

TEST(EngineHooksTest, OnlyClassesWithFrameCallbacksAreWalked) {
  Engine engine;
  GameObject& go = engine.activeScene().CreateObject("Host");
  EXPECT_EQ(go.AddComponent<Inert>().frameCallbacks(), 0);
  EXPECT_EQ(go.transform().frameCallbacks(), 0) << "every object has one: walking them costs";
  EXPECT_EQ(go.AddComponent<Ticks>().frameCallbacks(), Component::kWalksUpdate);
  EXPECT_EQ(go.AddComponent<SphereCollider>().frameCallbacks(), 0);
  auto& inherited = go.AddComponent<TicksToo>();
  auto& late = go.AddComponent<LateOnly>();
  EXPECT_EQ(inherited.frameCallbacks(), Component::kWalksUpdate);
  EXPECT_EQ(late.frameCallbacks(), Component::kWalksLateUpdate);
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(engine.liveComponentCount(), 3u);
  EXPECT_EQ(inherited.ticks, 2);
  EXPECT_EQ(late.lateTicks, 2);
}

}  // namespace

// Systems step in the phases they declare, each after the engine's own work of that phase, and
// within a phase by their declared order, whichever was made first. One made during a walk
// steps in it when its order comes after the one stepping, else from the next walk on.
std::vector<std::string>* g_steps = nullptr;

template <int Order>
class Stepper : public EngineSystem {
 public:
  Stepper() : EngineSystem({Phase::Physics, Phase::Tweens, Phase::Animation}, Order) {}
  void Step(Phase p, float) override {
    g_steps->push_back(std::string(PhaseName(p)) + " " + std::to_string(Order));
  }
};

class Maker : public EngineSystem {
 public:
  Maker() : EngineSystem({Phase::Physics}, 5) {}
  void Step(Phase, float) override {
    g_steps->push_back("physics 5");
    Engine::Instance().GetSystem<Stepper<9>>();
    Engine::Instance().GetSystem<Stepper<-1>>();
  }
};

class Walked : public Component {
 public:
  void Update() override { g_steps->push_back("Update"); }
  void LateUpdate() override { g_steps->push_back("LateUpdate"); }
};

TEST(EngineHooksTest, SystemsStepInTheirPhasesByDeclaredOrder) {
  std::vector<std::string> steps;
  g_steps = &steps;
  {
    Engine engine;
    engine.activeScene().CreateObject("Host").AddComponent<Walked>();
    engine.GetSystem<Maker>();
    engine.GetSystem<Stepper<2>>();
    engine.GetSystem<Stepper<1>>();
    engine.Frame();
    EXPECT_EQ(steps,
              (std::vector<std::string>{"physics 1", "physics 2", "physics 5", "physics 9", "Update",
                                        "tweens -1", "tweens 1", "tweens 2", "tweens 9", "animation -1",
                                        "animation 1", "animation 2", "animation 9", "LateUpdate"}));
    steps.clear();
    engine.Frame();
    EXPECT_EQ(steps.front(), "physics -1");
  }
  g_steps = nullptr;
}
