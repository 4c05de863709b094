// Per-frame cost of the engine core: components with an Update, and routines waiting.
#include <benchmark/benchmark.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Times the engine under one kind of load at a time: component updates, routines that stay asleep,
// routines that wake each frame, and the replacement of a loaded scene. The per-frame benchmarks
// build their scene and run one frame before the timed loop, so setup is not measured. Items
// processed are iterations times n, which makes runs of different sizes comparable.
class Spinner : public Component {
 public:
  float angle = 0.0f;
  void Update() override { angle += 1.0f; }
};

void BM_UpdateComponents(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) engine.activeScene().CreateObject("S").AddComponent<Spinner>();
  engine.Frame();
  for (auto _ : state) engine.Frame();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Adds no behaviour of its own; it exists to host routines.
class Waiter : public Component {};

// The endless loop starts a new wait whenever one runs out, so the number of live routines never
// drops during a run.
Routine WaitLong() {
  for (;;) co_await WaitSeconds{1000.0f};
}
// The counterpart of WaitLong: it is due again on the next frame, so resuming is measured rather
// than waiting.
Routine WaitFrames() {
  for (;;) co_await NextFrame{};
}

void BM_RoutinesWaiting(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& w = engine.activeScene().CreateObject("W").AddComponent<Waiter>();
    w.StartRoutine("wait", WaitLong());
  }
  engine.Frame();
  for (auto _ : state) engine.Frame();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesWaiting)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The routines alone: all on one component, so the per-component phases cost nothing.
void BM_RoutinesWaitingOneHost(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  auto& w = engine.activeScene().CreateObject("W").AddComponent<Waiter>();
  for (int i = 0; i < n; ++i) w.StartRoutine("wait", WaitLong());
  engine.Frame();
  for (auto _ : state) engine.Frame();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesWaitingOneHost)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_RoutinesResumingEveryFrame(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& w = engine.activeScene().CreateObject("W").AddComponent<Waiter>();
    w.StartRoutine("tick", WaitFrames());
  }
  engine.Frame();
  for (auto _ : state) engine.Frame();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutinesResumingEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Loading and unloading a scene of n objects: the teardown must stay linear.
void BM_SceneUnload(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    // Declared inside the loop body, so each iteration gets a fresh engine; its destruction at the
    // end of the body falls after ResumeTiming and is timed too.
    Engine engine;
    auto scene = std::make_unique<Scene>("S");
    for (int i = 0; i < n; ++i) {
      auto& w = scene->CreateObject("W").AddComponent<Waiter>();
      (void)w;
    }
    engine.SetActiveScene(std::move(scene));
    for (auto& o : engine.activeScene().objects()) o->GetComponent<Waiter>()->StartRoutine("w", WaitLong());
    engine.Frame();
    state.ResumeTiming();
    // Swapping in an empty scene is the measured step. With linear teardown, 10000 objects take
    // about ten times as long as 1000, and items per second stay level.
    engine.SetActiveScene(std::make_unique<Scene>("Empty"));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SceneUnload)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
