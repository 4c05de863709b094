// Per-frame cost of posing animated figures: each figure has ten parts, a running clip that
// moves eight of them, and a controller whose parameters change now and then.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/AllModules.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Times whole engine frames over a crowd of figures whose hierarchies, clips and controller are
// built here. MakeClip writes tracks by path, and BM_AnimatedFigures builds objects to match them,
// all sharing one controller and three clips. The timed loop then changes some parameters before
// each frame. MakeClip takes the first eight names, so the order matters: the two eyes get no
// tracks.
const char* const kParts[] = {"Head", "Body", "ArmL", "ArmR", "LegL", "LegR", "Pack", "Tool", "EyeL", "EyeR"};

// Every track ends on the value it starts with, so a looping clip wraps without a jump. For a
// length of 0.6 the rotation keys fall at 0, 0.15, 0.3, 0.45 and 0.6 s.
std::unique_ptr<AnimationClip> MakeClip(float amplitude, bool loop, float length) {
  auto clip = std::make_unique<AnimationClip>();
  clip->length = length;
  clip->loop = loop;
  for (int p = 0; p < 8; ++p) {
    AnimationTrack rot;
    // Must match the names BM_AnimatedFigures gives the objects below each figure: Hips, then the
    // part.
    rot.path = std::string("Hips/") + kParts[p];
    rot.property = TrackProperty::Rotation;
    float a = amplitude * static_cast<float>(p % 2 ? 1 : -1);
    rot.keys = {{0.0f, {a, 0, 0}},
                {length * 0.25f, {0, 0, 0}},
                {length * 0.5f, {-a, 0, 0}},
                {length * 0.75f, {0, 0, 0}},
                {length, {a, 0, 0}}};
    clip->tracks.push_back(rot);
    AnimationTrack pos;
    pos.path = rot.path;
    pos.property = TrackProperty::Position;
    pos.keys = {{0.0f, {0, 0, 0}}, {length * 0.5f, {0, 0.1f, 0}}, {length, {0, 0, 0}}};
    clip->tracks.push_back(pos);
  }
  return clip;
}

void BM_AnimatedFigures(benchmark::State& state) {
  Debug::SetConsole(false);
  RegisterEngineTypes();
  Engine engine;
  auto idle = MakeClip(5.0f, true, 2.0f);
  auto run = MakeClip(40.0f, true, 0.6f);
  auto strike = MakeClip(80.0f, false, 0.5f);
  AnimatorController ctl;
  ctl.parameters = {{"isRunning", AnimatorParameterType::Bool, false, 0.0f},
                    {"attack", AnimatorParameterType::Trigger, false, 0.0f},
                    {"slowMultiplier", AnimatorParameterType::Float, false, 1.0f}};
  ctl.defaultState = "Idle";
  ctl.states.resize(3);
  ctl.states[0].name = "Idle";
  ctl.states[0].clip.Reset(idle.get());
  ctl.states[1].name = "Run";
  ctl.states[1].clip.Reset(run.get());
  ctl.states[1].speedParameters = {"slowMultiplier"};
  ctl.states[2].name = "Strike";
  ctl.states[2].clip.Reset(strike.get());
  ctl.states[2].oneShot = true;
  ctl.transitions = {{"*", "Strike", {{"attack", true}}, 0.1f},
                     {"Idle", "Run", {{"isRunning", true}}, 0.15f},
                     {"Run", "Idle", {{"isRunning", false}}, 0.15f}};

  const int n = static_cast<int>(state.range(0));
  std::vector<Animator*> animators;
  for (int i = 0; i < n; ++i) {
    auto& fig = engine.activeScene().CreateObject("Figure");
    auto& hips = engine.activeScene().CreateObject("Hips", &fig.transform());
    for (const char* part : kParts) engine.activeScene().CreateObject(part, &hips.transform());
    auto& a = fig.AddComponent<Animator>();
    a.controller.Reset(&ctl);
    animators.push_back(&a);
  }
  // One frame before timing starts keeps first-frame work out of the measurement.
  engine.Frame();
  uint64_t frame = 0;
  for (auto _ : state) {
    // A few figures change their mind every frame, so fades and one-shots are part of the cost.
    for (int k = 0; k < 20; ++k) {
      // Takes the crowd twenty at a time: of 1000 figures, frame 0 touches 0 to 19 and frame 50
      // starts over. Since 20 and 1000 are both multiples of 4, the same quarter always gets the
      // attack and the others toggle isRunning. The list's size is the divisor, so it must not be
      // empty.
      Animator& a = *animators[(frame * 20 + static_cast<uint64_t>(k)) % animators.size()];
      if (k % 4 == 0)
        a.SetTrigger("attack");
      else
        a.SetBool("isRunning", !a.GetBool("isRunning"));
    }
    ++frame;
    engine.Frame();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatedFigures)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
