// One simulation frame of the shipped lobby, run headless as the game runs it: the engine's
// per-frame walk over every live component dominates here.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Runner.h"
#include "engine/core/Debug.h"

namespace {

void BM_LobbyFrame(benchmark::State& state) {
  engine::Debug::SetConsole(false);
  auto dataDir = std::filesystem::temp_directory_path() / "hk-lobby-bench";
  std::filesystem::remove_all(dataDir);
  RunOptions options;
  options.headless = true;
  options.scene = "Lobby";
  options.dataDir = dataDir.string();
  options.contentDir = HK_CONTENT_DIR;
  options.generatedDir = HK_GENERATED_CONTENT_DIR;  // the art drawn at build time
  Runner runner(options);
  runner.Init();
  for (int i = 0; i < 60; ++i) runner.StepFrame();  // past the starts and the first routines
  for (auto _ : state) runner.StepFrame();
  state.counters["components"] = static_cast<double>(engine::Engine::Instance().liveComponentCount());
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
