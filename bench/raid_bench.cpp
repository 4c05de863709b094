// A raid's shape built from the engine's own components: walkers following a winding road past
// a hundred trigger towers. Each frame costs the followers' placing, the physics step (trigger
// pairs and their events) and the towers' Update; reported per frame over 300 frames.
//
// Arguments: walkers, walker collider kind (0 solid, 1 trigger), walkers' layer (0 default,
// 1 a layer that does not meet itself).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/path/PathCurve.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

class Walker : public Component {
 public:
  int hits = 0;
};

// Keeps the walkers inside its zone from enter and exit events and hits the first every 0.5 s.
class Tower : public Component {
 public:
  static inline long hitsDealt = 0;
  // Walkers leave in about the order they came, so the first one usually goes first.
  std::deque<Ref<Walker>> inside;
  float cooldown = 0.5f;
  void OnTriggerEnter(Collider& other) override {
    if (auto* w = other.GetComponent<Walker>()) inside.emplace_back(w);
  }
  void OnTriggerExit(Collider& other) override {
    auto* w = other.GetComponent<Walker>();
    auto it = std::find_if(inside.begin(), inside.end(), [w](const Ref<Walker>& r) { return r.get() == w; });
    if (it != inside.end()) inside.erase(it);
  }
  void Update() override {
    cooldown -= Time::deltaTime();
    if (cooldown > 0.0f) return;
    cooldown += 0.5f;
    while (!inside.empty() && !inside.front()) inside.pop_front();
    if (inside.empty()) return;
    ++inside.front()->hits;
    ++hitsDealt;
  }
};

void BM_Raid(benchmark::State& state) {
  Debug::SetConsole(false);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  const bool trigger = state.range(1) != 0;
  const int layer = static_cast<int>(state.range(2));
  PhysicsWorld::Current().SetLayersMeet(1, 1, false);

  GameObject& road = engine.activeScene().CreateObject("Road");
  auto& path = road.AddComponent<PathCurve>();
  std::vector<Vector3> points;
  for (int i = 0; i < 20; ++i) {
    const Vector3 a{20.0f * static_cast<float>(i), 0.0f, 30.0f * std::sin(static_cast<float>(i))};
    if (i > 0) points.push_back(a + Vector3{-5.0f, 0.0f, 0.0f});
    points.push_back(a);
    if (i < 19) points.push_back(a + Vector3{5.0f, 0.0f, 0.0f});
  }
  path.SetPoints(std::move(points));
  const float length = path.length();

  for (int i = 0; i < 100; ++i) {
    const float d = length * (static_cast<float>(i) + 0.5f) / 100.0f;
    const Vector3 dir = path.GetDirectionAtDistance(d);
    const Vector3 side = Vec3::Normalized(Vector3{dir.z, 0.0f, -dir.x});
    GameObject& go = engine.activeScene().CreateObject("Tower");
    go.transform().SetPosition(path.GetPointAtDistance(d) + side * 4.0f);
    auto& zone = go.AddComponent<SphereCollider>();
    zone.SetRadius(6.0f);
    zone.SetIsTrigger(true);
    go.AddComponent<Tower>();
  }
  for (int i = 0; i < n; ++i) {
    GameObject& go = engine.activeScene().CreateObject("Walker");
    go.SetLayer(layer);
    auto& f = go.AddComponent<PathFollower>();
    f.path = Ref<PathCurve>(&path);
    f.speed = 10.0f;
    f.distanceTravelled = length * static_cast<float>(i) / static_cast<float>(n);
    auto& c = go.AddComponent<SphereCollider>();
    c.SetRadius(0.5f);
    c.SetIsTrigger(trigger);
    go.AddComponent<Walker>();
  }
  engine.Frame();  // load: starts, first placing, first pairs
  Tower::hitsDealt = 0;
  for (auto _ : state) engine.Frame();
  state.counters["pairs"] = static_cast<double>(PhysicsWorld::Current().pairCount());
  state.counters["hits"] = static_cast<double>(Tower::hitsDealt);
}
BENCHMARK(BM_Raid)
    ->ArgNames({"walkers", "trigger", "layer"})
    ->ArgsProduct({{1000, 2000, 10000}, {0, 1}, {0, 1}})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
