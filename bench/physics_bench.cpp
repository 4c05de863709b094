// Physics and navigation costs per frame: a trigger step over many colliders of which a tenth
// move each frame, and many navigation agents moving over a mesh with obstacles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

class TriggerCounter : public Component {
 public:
  static inline long events = 0;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
};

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
  const float half = std::sqrt(static_cast<float>(n) * 12.0f) * 0.5f;
  Random rng(11);
  std::vector<Walker> walkers;
  for (int i = 0; i < n; ++i) {
    GameObject& go = engine.activeScene().CreateObject("C");
    go.transform().SetPosition({rng.Range(-half, half), 0.0f, rng.Range(-half, half)});
    go.transform().SetEulerAngles({0, rng.Range(0.0f, 360.0f), 0});
    if (i % 5 == 0) {
      auto& s = go.AddComponent<SphereCollider>();
      s.radius = 1.5f;
      s.isTrigger = true;
    } else if (i % 2 == 0) {
      go.AddComponent<SphereCollider>().radius = 0.4f;
    } else {
      go.AddComponent<BoxCollider>().size = {0.8f, 1.0f, 0.8f};
    }
    go.AddComponent<TriggerCounter>();
    if (i % 10 == 3) {
      float a = rng.Range(0.0f, 6.2831853f);
      walkers.push_back({&go.transform(), Vector3{std::cos(a), 0.0f, std::sin(a)} * 3.0f});
    }
  }
  PhysicsWorld& world = PhysicsWorld::Current();
  const float dt = 1.0f / 60.0f;
  world.PhysicsStep(dt);
  TriggerCounter::events = 0;
  for (auto _ : state) {
    for (auto& w : walkers) {
      Vector3 p = w.t->localPosition() + w.v * dt;
      if (std::fabs(p.x) > half) w.v.x = -w.v.x;
      if (std::fabs(p.z) > half) w.v.z = -w.v.z;
      w.t->SetLocalPosition(p);
    }
    world.PhysicsStep(dt);
  }
  state.counters["pairs"] = static_cast<double>(world.pairCount());
  state.counters["events/step"] =
      static_cast<double>(TriggerCounter::events) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TriggerStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
