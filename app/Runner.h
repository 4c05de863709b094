#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputScript.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Engine.h"

namespace engine {
class AudioSystem;
class Scene;
}  // namespace engine
struct RunOptions;

/// What --autoplay plugs into a run: the bot that plays, and the record of its raids. The
/// runner knows only this face; programs that play alone register the bot (app/autoplay) with
/// Runner::SetBotFactory, so a program that never does (the browser's page) is built without it.
class RunBot {
 public:
  virtual ~RunBot() = default;
  /// The input steps the bot takes before this frame.
  virtual std::vector<InputScript::Step> Think(engine::Scene& scene, double now) = 0;
  /// After the frame that ends at `now`; true once the run's raids are played and it is back
  /// out of the last one.
  virtual bool Observe(engine::Scene& scene, double now) = 0;
  /// The closing lines and the balance report.
  virtual void Finish(double now) = 0;
};
using RunBotFactory = std::unique_ptr<RunBot> (*)(const RunOptions& options);
/// The text --state-out writes at the end of a run (StateDump.h), registered like the bot.
using StateDumper = std::string (*)(engine::Engine& engine);

/// Options of the harvest-keep command (platform-level only).
struct RunOptions {
  bool headless = false;
  double seconds = -1.0;  // < 0: until quit
  float dt = 1.0f / 60.0f;
  uint64_t seed = 0;
  std::string dataDir;
  std::string scene;
  std::string contentDir;    // shipped content ("": the data beside the program, see DataPaths)
  std::string generatedDir;  // art our tools draw at build time ("" for none)
  std::string reportScript;  // draws the plots of --report
  std::string extraContent;
  std::string inputFile;
  std::string stateOut;
  std::string audioOut;  // the run's mixed sound as a WAV file at the end
  bool autoplay = false;
  int levels = 0;         // with autoplay: raids to play before the run ends (0: no such end)
  std::string reportDir;  // with levels: where the balance report goes
  struct Shot {
    double at;
    std::string file;
  };
  std::vector<Shot> screenshots;
  bool fpsReport = false;  // the window reports its frame rate and draw time at the end
  bool profile = false;    // time per frame phase, printed at the end (also with fpsReport)
  int windowWidth = 0;     // 0: a portrait phone's shape (headless: the default screen)
  int windowHeight = 0;
  int renderScale = 0;  // percent of the window's width and height the world is drawn at; 0: as set
  bool help = false;

  /// Parses argv; throws std::invalid_argument with a message naming the bad option.
  static RunOptions Parse(int argc, char** argv);
  static std::string Usage();
};

/// Owns one run of the game: content, engine, input script. The headless loop and the window
/// both drive it a simulation frame at a time.
class Runner {
 public:
  explicit Runner(RunOptions options);
  ~Runner();

  /// Sets up data folder, log, content and the first scene; throws on bad input.
  void Init();
  /// Applies the script steps due, then runs the simulation frames of one step: one, or the
  /// engine's simulation speed when sped up (the bot always plays at one); while paused, a
  /// frame that only polls input.
  void StepFrame();
  /// True once the time is up or a quit was asked for.
  bool finished() const;
  /// Quit notifications, state dump, summary line; returns the exit code.
  int Finish();
  /// Runs headless to the end.
  int RunHeadless();

  /// Counts one drawn frame and the wall seconds drawing it took, for the profile.
  void AddDrawTime(double seconds) {
    _drawSeconds += seconds;
    ++_drawnFrames;
  }
  /// True when the run prints a frame profile at the end.
  bool profiling() const { return _options.profile || _options.fpsReport; }

  /// Seconds of run time so far (advances while paused too).
  double runTime() const { return _runTime; }
  engine::Engine& engine() { return *_engine; }
  engine::AssetDatabase& assets() { return *_assets; }
  const RunOptions& options() const { return _options; }
  /// Pause from the platform (window focus, a hidden page) or the script.
  void SetPaused(bool paused);
  /// Makes --autoplay available to the runs of this program.
  static void SetBotFactory(RunBotFactory factory);
  /// Makes --state-out available to the runs of this program.
  static void SetStateDumper(StateDumper dumper);

 private:
  void ApplyStep(const InputScript::Step& s);
  RunOptions _options;
  std::unique_ptr<engine::AssetDatabase> _assets;
  std::unique_ptr<engine::Engine> _engine;
  std::optional<InputScript> _script;
  std::unique_ptr<RunBot> _bot;
  std::unique_ptr<engine::AudioSystem> _audio;  // after the engine: its sources leave it first
  std::vector<engine::Key> _releaseAfterFrame;
  double _runTime = 0.0;
  double _playTime = 0.0;  // run time not spent paused: the bot's and the recorder's clock
  long _frames = 0;
  long _framesWithErrors = 0;
  static void CheckReportFolder(const std::string& dir);
  double _drawSeconds = 0.0;
  long _drawnFrames = 0;
  void PrintProfile();
  bool _finished = false;
};
