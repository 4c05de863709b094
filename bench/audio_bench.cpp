// Per-frame cost of the sound: a frame's worth of samples (1/60 s at 44.1 kHz) mixed from every
// voice busy with effects at odd pitches, the music and its layer, through the limiter and into
// 16-bit samples, as the audio system does it each frame. The budget is 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/AllModules.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Debug.h"

using namespace engine;

namespace {

const char* const kEffects[] = {"chop",   "mine",       "arrow",     "enemy_hit",
                                "pickup", "castle_hit", "wave_horn", "boss_roar"};

void BM_MixSixteenVoices(benchmark::State& state) {
  Debug::SetConsole(false);
  RegisterEngineTypes();
  AssetDatabase db;
  db.AddRoot(HK_CONTENT_DIR);
  AssetDatabase::SetCurrent(&db);
  AudioSystem audio({false, false, 1});
  AudioSystem::SetCurrent(&audio);
  Audio::PlayMusic("music_raid", 0.0f);
  Audio::SetMusicLayer("music_boss_layer", 0.0f);
  // Loops, so every voice stays busy for the whole run.
  std::vector<const AudioClip*> clips;
  for (const char* name : kEffects) clips.push_back(audio.FindClip(name));
  for (int v = 0; v < Mixer::kMaxVoices; ++v)
    audio.mixer().Play(&clips[static_cast<size_t>(v) % clips.size()]->samples(),
                       VoiceParams{0.5f, 0.9f + 0.013f * static_cast<float>(v), true});
  for (auto _ : state) audio.Advance(1.0 / 60.0);
  state.counters["voices"] = audio.mixer().activeVoices();
  AudioSystem::SetCurrent(nullptr);
  AssetDatabase::SetCurrent(nullptr);
}
BENCHMARK(BM_MixSixteenVoices)->Unit(benchmark::kMicrosecond);

// What making a clip costs when it is first played (the lobby's tune starts with the lobby, so
// its rendering is part of the time to the first frame).
void BM_RenderClip(benchmark::State& state, const char* name) {
  Debug::SetConsole(false);
  RegisterEngineTypes();
  AssetDatabase db;
  db.AddRoot(HK_CONTENT_DIR);
  const auto& authored = dynamic_cast<const AudioClip&>(db.Load(std::string("audio/") + name));
  for (auto _ : state) {
    AudioClip clip;
    clip.layers = authored.layers;
    clip.tracks = authored.tracks;
    clip.tempo = authored.tempo;
    clip.stepsPerBeat = authored.stepsPerBeat;
    benchmark::DoNotOptimize(clip.samples().data());
  }
}
BENCHMARK_CAPTURE(BM_RenderClip, music_lobby, "music_lobby")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, music_raid, "music_raid")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, chop, "chop")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
