// Physics and navigation costs per frame: a trigger step over many colliders of which a tenth
// move each frame, and many navigation agents moving over a mesh with obstacles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Measures two separate costs, stepping the physics world and moving navigation agents, each in a
// scene built from a fixed random seed so that runs are comparable. BM_TriggerStep moves its
// walkers, steps the world and reads the enter and exit total from this counter, which is static
// and so shared by every collider. It must therefore be zeroed before timing. BM_AgentsMove uses
// no counter and times only the agents' own moves.
class TriggerCounter : public Component {
 public:
  static inline long events = 0;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
};

// A moving collider's transform and its velocity in units per second.
struct Walker {
  Transform* t;
  Vector3 v;
};

// Colliders spread at a fixed density (one per 12 square units), a fifth of them trigger
// zones, the rest solid balls and turned crates; every tenth one wanders at 3 units/s.
void BM_TriggerStep(benchmark::State& state) {
  Debug::SetConsole(false);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  // Half the side of a square of 12 n units of area, so crowding stays the same as n grows: 1000
  // colliders give a side of about 109.5 and a half of about 54.8.
  const float half = std::sqrt(static_cast<float>(n) * 12.0f) * 0.5f;
  Random rng(11);
  std::vector<Walker> walkers;
  for (int i = 0; i < n; ++i) {
    GameObject& go = engine.activeScene().CreateObject("C");
    go.transform().SetPosition({rng.Range(-half, half), 0.0f, rng.Range(-half, half)});
    go.transform().SetEulerAngles({0, rng.Range(0.0f, 360.0f), 0});
    // Of every ten colliders, 0 and 5 become trigger zones, 2, 4, 6 and 8 balls, and 1, 3, 7 and 9
    // crates.
    if (i % 5 == 0) {
      auto& s = go.AddComponent<SphereCollider>();
      s.SetRadius(1.5f);
      s.SetIsTrigger(true);
    } else if (i % 2 == 0) {
      go.AddComponent<SphereCollider>().SetRadius(0.4f);
    } else {
      go.AddComponent<BoxCollider>().SetSize({0.8f, 1.0f, 0.8f});
    }
    go.AddComponent<TriggerCounter>();
    // An index ending in 3 is always a crate, so the walkers are solid and the trigger zones stay
    // still.
    if (i % 10 == 3) {
      float a = rng.Range(0.0f, 6.2831853f);
      walkers.push_back({&go.transform(), Vector3{std::cos(a), 0.0f, std::sin(a)} * 3.0f});
    }
  }
  PhysicsWorld& world = PhysicsWorld::Current();
  const float dt = 1.0f / 60.0f;
  // Takes in the starting overlaps before timing; the reset after it leaves only events caused by
  // movement in the count.
  world.Step(Phase::Physics, dt);
  TriggerCounter::events = 0;
  for (auto _ : state) {
    for (auto& w : walkers) {
      Vector3 p = w.t->localPosition() + w.v * dt;
      // Only the velocity turns here. The position past the edge is still written, so a walker
      // overshoots by at most about 0.05 units (3 / 60) and comes back on the next step.
      if (std::fabs(p.x) > half) w.v.x = -w.v.x;
      if (std::fabs(p.z) > half) w.v.z = -w.v.z;
      w.t->SetLocalPosition(p);
    }
    world.Step(Phase::Physics, dt);
  }
  state.counters["pairs"] = static_cast<double>(world.pairCount());
  state.counters["events/step"] =
      static_cast<double>(TriggerCounter::events) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TriggerStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A 200 x 200 level built from a 10 x 10 patchwork of floor polygons with 100 fixed rocks,
// 200 obstacle components (trees, half of them boxes), and agents walking at 5 units/s, each
// turning to a new random heading now and then.
void BM_AgentsMove(benchmark::State& state) {
  Debug::SetConsole(false);
  Engine engine;
  Random rng(5);
  GameObject& ground = engine.activeScene().CreateObject("Ground");
  auto& mesh = ground.AddComponent<NavMesh>();
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      float x = -100.0f + 20.0f * static_cast<float>(i), z = -100.0f + 20.0f * static_cast<float>(j);
      // Neighbouring squares repeat the same whole-number corners, so their edges meet exactly;
      // the patchwork spans -100 to 100 on both axes.
      mesh.polygons.push_back(NavPolygon::FromXZ({{x, z}, {x + 20, z}, {x + 20, z + 20}, {x, z + 20}}));
    }
  for (int i = 0; i < 100; ++i) {
    NavMeshStaticObstacle o;
    o.shape = i % 2 ? NavMeshObstacleShape::Box : NavMeshObstacleShape::Cylinder;
    o.center = {rng.Range(-95.0f, 95.0f), 0.0f, rng.Range(-95.0f, 95.0f)};
    o.size = {rng.Range(1.0f, 4.0f), 2.0f, rng.Range(1.0f, 4.0f)};
    o.radius = rng.Range(0.5f, 2.0f);
    o.rotation = Quat::Euler(0, rng.Range(0.0f, 360.0f), 0);
    mesh.obstacles.push_back(o);
  }
  // Comes after both lists are filled, since it works from the polygons and fixed rocks they hold.
  mesh.Rebuild();
  for (int i = 0; i < 200; ++i) {
    GameObject& go = engine.activeScene().CreateObject("Tree");
    go.transform().SetPosition({rng.Range(-95.0f, 95.0f), 0.0f, rng.Range(-95.0f, 95.0f)});
    go.transform().SetEulerAngles({0, rng.Range(0.0f, 360.0f), 0});
    auto& o = go.AddComponent<NavMeshObstacle>();
    o.shape = i % 2 ? NavMeshObstacleShape::Box : NavMeshObstacleShape::Cylinder;
    o.size = {1.5f, 3.0f, 1.5f};
    o.radius = 0.8f;
  }
  const int n = static_cast<int>(state.range(0));
  struct Mover {
    NavMeshAgent* agent;
    Vector3 v;
  };
  std::vector<Mover> movers;
  for (int i = 0; i < n; ++i) {
    GameObject& go = engine.activeScene().CreateObject("Agent");
    auto& a = go.AddComponent<NavMeshAgent>();
    a.radius = 0.4f;
    a.Warp({rng.Range(-99.0f, 99.0f), 0.0f, rng.Range(-99.0f, 99.0f)});
    movers.push_back({&a, Vector3{0.0f}});
  }
  const float dt = 1.0f / 60.0f;
  long frame = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < movers.size(); ++i) {
      Mover& m = movers[i];
      // Staggers the turns: each agent gets a new heading every 120 frames, or 2 s, and 8 or 9 of
      // 1000 turn in any one frame. Agents start with zero velocity, so agent 0 sets off at frame
      // 0, agent 119 at frame 1 and agent 1 only at frame 119.
      if ((static_cast<long>(i) + frame) % 120 == 0) {
        float a = rng.Range(0.0f, 6.2831853f);
        m.v = Vector3{std::cos(a), 0.0f, std::sin(a)} * 5.0f;
      }
      m.agent->Move(m.v * dt);
    }
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AgentsMove)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
