// A raid's shape built from the engine's own components: walkers following a winding road past
// a hundred trigger towers. Each frame costs the followers' placing, the physics step (trigger
// pairs and their events) and the towers' Update.
//
// BM_Raid: walkers start where they stand on the road, as a level's spawner places them, and
// are reported per frame over 300 frames. Arguments: walkers, walker collider kind (0 solid,
// 1 trigger), walkers' layer (0 default, which meets itself: a trigger crowd that touches
// itself; 1 a layer that does not meet itself).
//
// BM_PileUp: trigger walkers on a layer that meets itself, all created at one spot (the road's
// start) and seen there by the first physics step, so every one of them pairs with every
// other; their followers then spread them along the road, where the next step ends those
// pairs. Reported: the mean frame over 60 frames, the first and the worst frame (ms) and the
// process's peak resident memory (MB; run one case per process to read it alone).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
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

struct Road {
  PathCurve* path = nullptr;
  float length = 0.0f;
};

// The winding road and its hundred towers.
Road BuildRoad(Engine& engine) {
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
  return {&path, length};
}

// A walker at distance d along the road; placed there at once unless it is to start at the
// road's start like the rest of a pile-up.
void AddWalker(Engine& engine, const Road& road, float d, bool trigger, int layer, bool place) {
  GameObject& go = engine.activeScene().CreateObject("Walker");
  go.SetLayer(layer);
  auto& f = go.AddComponent<PathFollower>();
  f.path = Ref<PathCurve>(road.path);
  f.speed = 10.0f;
  f.distanceTravelled = d;
  if (place) {
    Vector3 point;
    Quaternion rotation;
    road.path->GetPlaceAtDistance(d, f.endOfPathInstruction, point, rotation);
    go.transform().SetPosition(point);
    go.transform().SetRotation(rotation);
  } else {
    go.transform().SetPosition(road.path->GetPointAtDistance(0.0f));
  }
  auto& c = go.AddComponent<SphereCollider>();
  c.SetRadius(0.5f);
  c.SetIsTrigger(trigger);
  go.AddComponent<Walker>();
}

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_Raid(benchmark::State& state) {
  Debug::SetConsole(false);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  const bool trigger = state.range(1) != 0;
  const int layer = static_cast<int>(state.range(2));
  PhysicsWorld::Current().SetLayersMeet(1, 1, false);
  const Road road = BuildRoad(engine);
  for (int i = 0; i < n; ++i)
    AddWalker(engine, road, road.length * static_cast<float>(i) / static_cast<float>(n), trigger, layer,
              true);
  engine.Frame();  // load: starts, first pairs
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

void BM_PileUp(benchmark::State& state) {
  Debug::SetConsole(false);
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  const Road road = BuildRoad(engine);
  for (int i = 0; i < n; ++i)
    AddWalker(engine, road, road.length * static_cast<float>(i) / static_cast<float>(n), true, 0, false);
  double first = 0.0, worst = 0.0;
  size_t peakPairs = 0;
  bool isFirst = true;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.Frame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (isFirst) first = ms;
    isFirst = false;
    worst = std::max(worst, ms);
    peakPairs = std::max(peakPairs, PhysicsWorld::Current().pairCount());
  }
  state.counters["first_ms"] = first;
  state.counters["worst_ms"] = worst;
  state.counters["peak_pairs"] = static_cast<double>(peakPairs);
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PileUp)
    ->ArgNames({"walkers"})
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(10000)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
