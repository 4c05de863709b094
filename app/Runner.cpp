#include "Runner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "DataPaths.h"
#include "Scripts/GameTypes.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "engine/AllModules.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/services/Clock.h"
#include "engine/services/ScreenCapture.h"

using namespace engine;

namespace {
RunBotFactory& BotFactory() {
  static RunBotFactory factory = nullptr;
  return factory;
}
StateDumper& Dumper() {
  static StateDumper dumper = nullptr;
  return dumper;
}

// A number with three decimals, as the profile line shows them.
std::string Fixed3(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", d);
  return buf;
}

// Ranges of the numeric options: every headless run ends, every frame advances time.
constexpr double kMaxSeconds = 86400.0;
constexpr double kMinDt = 0.001, kMaxDt = 1.0;

// Up to ten significant digits without trailing zeros, so a bound reads 86400 or 0.001 in a
// message.
std::string Plain(double d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", d);
  return buf;
}

// A finite decimal number within [lo, hi]; strtod alone would take "nan", "inf" and hex.
double ParseNumber(const std::string& opt, const std::string& v, double lo, double hi) {
  char* end = nullptr;
  double d = std::strtod(v.c_str(), &end);
  // The character set still lets "1-2" through; strtod stops at the "-", and the test of the end
  // pointer refuses it. "1e999" passes both and is caught by isfinite, because it overflows to
  // infinity.
  bool plain = !v.empty() && v.find_first_not_of("0123456789+-.eE") == std::string::npos;
  if (!plain || !end || *end || end == v.c_str() || !std::isfinite(d))
    throw std::invalid_argument(opt + " expects a number, got " + JsonText::Quote(v));
  if (d < lo || d > hi)
    throw std::invalid_argument(opt + " must be from " + Plain(lo) + " to " + Plain(hi) + ", got " +
                                JsonText::Quote(v));
  return d;
}

// Decimal digits only, within 64 bits: "-1", "1e3" or "0x10" would name another seed.
uint64_t ParseSeed(const std::string& v) {
  // strtoull reports overflow through errno and does not clear it on success, so a leftover ERANGE
  // would refuse a good seed.
  errno = 0;
  char* end = nullptr;
  // For empty text or a character that is no digit strtoull is not called: end stays null, the
  // test below throws, and the 0 is never returned as a seed.
  unsigned long long n = v.empty() || v.find_first_not_of("0123456789") != std::string::npos
                             ? 0
                             : std::strtoull(v.c_str(), &end, 10);
  if (!end || *end || errno == ERANGE)
    throw std::invalid_argument("--seed expects a whole number from 0 to 18446744073709551615, got " +
                                JsonText::Quote(v));
  return static_cast<uint64_t>(n);
}

// Refuses "" so that an empty field keeps one meaning for Parse and Init: the option was not
// given.
std::string NonEmpty(const std::string& opt, const char* v) {
  if (!*v) throw std::invalid_argument(opt + " needs a non-empty value");
  return v;
}
}  // namespace

std::string RunOptions::Usage() {
  return "usage: harvest-keep [--headless] [--seconds S] [--dt D] [--seed N] [--data-dir DIR]\n"
         "                    [--scene NAME] [--content DIR] [--input FILE] [--autoplay]\n"
         "                    [--state-out FILE] [--screenshot T:FILE] [--fps-report] [--window WxH]\n"
         "                    [--profile] [--levels N [--report DIR]] [--audio-out FILE.wav]\n"
         "                    [--render-scale P]\n"
         "  --seconds S        run time, 0 to 86400 (headless runs default to 10)\n"
         "  --dt D             simulation step in seconds, 0.001 to 1 (default 1/60)\n"
         "  --seed N           random seed, a whole number from 0 to 18446744073709551615\n"
         "  --data-dir DIR     save folder (created when missing; never empty)\n"
         "  --content DIR      an existing folder whose files add to or override the content\n"
         "  --screenshot T:FILE  a PNG at run time T, 0 to 86400 s (repeatable)\n"
         "  --window WxH       window (headless: screen) size, each side 64 to 8192 pixels\n"
         "  --render-scale P   draw the world at P % of the window's width and height, 25 to 100,\n"
         "                     stretched over it (the interface stays at full size)\n"
         "  --profile          print the time of each frame phase, averaged over the run\n"
         "  --audio-out FILE   at the end, the run's mixed sound as a 16-bit mono WAV file\n"
         "  --autoplay         the bot plays: joystick and taps, from what the scene shows\n"
         "  --levels N         with --autoplay: end after N raids (1 to 10000) and the lobby after\n"
         "  --report DIR       with --levels: write DIR/levels.csv and DIR/report.html; without\n"
         "                     --data-dir the run plays the save in DIR/save\n";
}

RunOptions RunOptions::Parse(int argc, char** argv) {
  RunOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--headless")
      o.headless = true;
    else if (a == "--autoplay")
      o.autoplay = true;
    else if (a == "--fps-report")
      o.fpsReport = true;
    else if (a == "--profile")
      o.profile = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--seconds") {
      o.seconds = ParseNumber(a, value(), 0.0, kMaxSeconds);
    } else if (a == "--dt") {
      o.dt = static_cast<float>(ParseNumber(a, value(), kMinDt, kMaxDt));
    } else if (a == "--seed") {
      o.seed = ParseSeed(value());
    } else if (a == "--data-dir")
      // An empty folder name would fall back to the player's real save folder.
      o.dataDir = NonEmpty(a, value());
    else if (a == "--scene")
      o.scene = NonEmpty(a, value());
    else if (a == "--content") {
      o.extraContent = NonEmpty(a, value());
      std::error_code ec;
      if (!std::filesystem::is_directory(o.extraContent, ec))
        throw std::invalid_argument("--content names no folder: " + JsonText::Quote(o.extraContent, 200));
    } else if (a == "--levels") {
      o.levels = static_cast<int>(ParseNumber(a, value(), 1, 10000));
      if (std::to_string(o.levels) != argv[i])
        throw std::invalid_argument("--levels expects a whole number, got " + JsonText::Quote(argv[i]));
    } else if (a == "--report") {
      o.reportDir = NonEmpty(a, value());
    } else if (a == "--input")
      o.inputFile = NonEmpty(a, value());
    else if (a == "--state-out")
      o.stateOut = NonEmpty(a, value());
    else if (a == "--audio-out")
      o.audioOut = NonEmpty(a, value());
    else if (a == "--screenshot") {
      std::string v = value();
      auto colon = v.find(':');
      if (colon == std::string::npos || colon == 0 || colon + 1 == v.size())
        throw std::invalid_argument("--screenshot expects T:FILE, got " + JsonText::Quote(v));
      o.screenshots.push_back(
          {ParseNumber("--screenshot", v.substr(0, colon), 0.0, kMaxSeconds), v.substr(colon + 1)});
    } else if (a == "--render-scale") {
      o.renderScale = static_cast<int>(ParseNumber(a, value(), 25, 100));
    } else if (a == "--window") {
      std::string v = value();
      auto x = v.find('x');
      if (x == std::string::npos || x == 0 || x + 1 == v.size())
        throw std::invalid_argument("--window expects WxH, got " + JsonText::Quote(v));
      const double w = ParseNumber(a, v.substr(0, x), 64, 8192),
                   h = ParseNumber(a, v.substr(x + 1), 64, 8192);
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else {
      throw std::invalid_argument("unknown option " + JsonText::Cut(a));
    }
  }
  if (o.levels > 0 && !o.autoplay) throw std::invalid_argument("--levels needs --autoplay");
  if (!o.reportDir.empty() && o.levels == 0) throw std::invalid_argument("--report needs --levels");
  // A report run never plays the player's own save unless told to.
  if (!o.reportDir.empty() && o.dataDir.empty()) o.dataDir = o.reportDir + "/save";
  return o;
}

Runner::Runner(RunOptions options) : _options(std::move(options)) {}
// The engine goes first, while its database is still the current one. The global pointer is
// cleared only if it points at this run's database, so one set by somebody else stays in place.
Runner::~Runner() {
  _engine.reset();
  if (AssetDatabase::Current() == _assets.get()) AssetDatabase::SetCurrent(nullptr);
}

void Runner::Init() {
  if (!_options.dataDir.empty()) {
    Application::SetPersistentDataPath(_options.dataDir);
    if (!File::CreateDirectories(_options.dataDir))
      throw std::runtime_error("cannot use " + JsonText::Quote(_options.dataDir, 200) +
                               " as the data folder");
  }
  Debug::SetLogFile(Application::persistentDataPath() + "/game.log");
  Debug::ResetCounts();
  Application::ClearQuitRequest();
  Input::Reset();
  // Until a window takes over, dates follow simulated time, so a run repeats line for line.
  Clock::UseSimulated(Clock::DefaultOrigin());
  // However many saves a frame asks for (an input script can ask for thousands), one write.
  SaveLoadManager::SetCoalescing(true);
  if (!_options.inputFile.empty()) _script = InputScript::Load(_options.inputFile);
  if (!_options.reportDir.empty()) CheckReportFolder(_options.reportDir);
  // The screen's size is known before the first scene wakes, headless too, so a headless run
  // frames and lays out for the asked shape; a window sets it again from its own surface.
  if (_options.windowWidth > 0) Screen::SetSize(_options.windowWidth, _options.windowHeight);
  if (_options.autoplay) {
    if (!BotFactory()) throw std::invalid_argument("--autoplay: this program is built without the bot");
    _bot = BotFactory()(_options);
  }

  // Unless the caller placed the content (the page, a bench), it is the data beside the program.
  if (_options.contentDir.empty()) {
    DataPaths data = DataPaths::BesideProgram();
    _options.contentDir = std::move(data.content);
    _options.generatedDir = std::move(data.generated);
    _options.reportScript = std::move(data.reportScript);
  }

  RegisterEngineTypes();
  RegisterGameTypes();
  _assets = std::make_unique<AssetDatabase>();
  _assets->AddRoot(_options.contentDir);
  // Art drawn by our own tools at build time (sprite sheets, icons).
  if (!_options.generatedDir.empty()) _assets->AddRoot(_options.generatedDir);
  if (!_options.extraContent.empty()) _assets->AddRoot(_options.extraContent);
  AssetDatabase::SetCurrent(_assets.get());

  _engine = std::make_unique<Engine>(_options.dt, _options.seed);
  // Headless runs mix without a device, in simulated time, so their sound repeats exactly.
  _audio = std::make_unique<AudioSystem>(
      AudioSystem::Options{!_options.headless, !_options.audioOut.empty(), _options.seed});
  AudioSystem::SetCurrent(_audio.get());
  _engine->SetProfiling(profiling());
  _engine->SetSceneLoader([this](const std::string& name) { return _assets->BuildScene(name); });
  std::string first = _options.scene.empty() ? _assets->StartupScene() : _options.scene;
  // BuildScene refuses names that are not in the build list.
  _engine->SetActiveScene(_assets->BuildScene(first));
}

void Runner::CheckReportFolder(const std::string& dir) {
  // Found out before the run, not after an hour of raids: the folder can be made and written.
  const std::string probe = dir + "/.harvest-keep-report-check";
  try {
    if (!File::CreateDirectories(dir)) throw std::runtime_error("it is not a folder that can be made");
    File::WriteAllText(probe, "");
  } catch (const std::exception& e) {
    throw std::runtime_error("--report " + JsonText::Quote(dir, 200) + " cannot be written: " + e.what());
  }
  File::Delete(probe);
}

void Runner::SetBotFactory(RunBotFactory factory) {
  BotFactory() = factory;
}

void Runner::SetStateDumper(StateDumper dumper) {
  Dumper() = dumper;
}

void Runner::SetPaused(bool paused) {
  _engine->SetPaused(PauseSource::Platform, paused);
}

void Runner::ApplyStep(const InputScript::Step& s) {
  switch (s.kind) {
    case InputScript::Step::Kind::Joystick:
      Input::SetScriptedAxis(s.axis);
      break;
    case InputScript::Step::Kind::Key:
      Input::PressKey(s.key);
      // The key stays down through the coming frame, and StepFrame lets it go afterwards.
      // Releasing it here would take it back before the frame runs.
      _releaseAfterFrame.push_back(s.key);
      break;
    case InputScript::Step::Kind::Tap: {
      GameObject* go = nullptr;
      // Names need not be unique: the first match in scene order wins, and inactive copies or
      // those queued for destruction are passed over.
      for (auto& o : _engine->activeScene().objects())
        if (o->name() == s.target && o->activeInHierarchy() && !o->destroyQueued()) {
          go = o.get();
          break;
        }
      // A tap that fails is logged and not thrown, so the run goes on with the next step.
      if (!go)
        Debug::LogError("input script: no active UI object named " + JsonText::Quote(s.target) + " to tap");
      else if (!Input::Tap(*go))
        Debug::LogError("input script: " + JsonText::Quote(s.target) +
                        " cannot be tapped (no interactable button)");
      break;
    }
    case InputScript::Step::Kind::Pause:
      SetPaused(s.flag);
      break;
    case InputScript::Step::Kind::Quit:
      Application::Quit();
      break;
  }
}

void Runner::StepFrame() {
  if (_finished) return;
  if (_script)
    for (auto& s : _script->TakeDue(_runTime)) ApplyStep(s);
  // The bot lives on the game's clock, which stands still while the game is paused.
  if (_bot && !_engine->paused())
    for (auto& s : _bot->Think(_engine->activeScene(), _playTime)) ApplyStep(s);
  // Sped up, one step of the runner's clock holds several simulation frames of the same
  // fixed length. The bot thinks once a step, so it always plays at 1x.
  const int frames = _bot || _engine->paused() ? 1 : _engine->simulationSpeed();
  bool played = false;
  for (int i = 0; i < frames; ++i) {
    if (i > 0) Input::EndFrame();  // a press lands in one simulation frame, not in each
    // While paused a frame only polls input (the pause panel answers); the input may resume.
    const uint64_t before = _engine->frameCount();
    const int errorsBefore = Debug::errorCount();
    _engine->Frame();
    if (_engine->frameCount() == before) continue;
    played = true;
    ++_frames;
    if (Debug::errorCount() > errorsBefore) ++_framesWithErrors;
    if (_bot && _bot->Observe(_engine->activeScene(), _playTime + _options.dt)) _finished = true;
  }
  if (played) _playTime += static_cast<double>(_options.dt);
  _audio->SetPaused(_engine->paused());
  _audio->Advance(static_cast<double>(_options.dt));
  Input::EndFrame();
  for (Key k : _releaseAfterFrame) Input::ReleaseKey(k);
  _releaseAfterFrame.clear();
  _runTime += static_cast<double>(_options.dt);
  SaveLoadManager::WriteDueSave();
  if (Application::quitRequested()) _finished = true;
  if (_options.seconds >= 0.0 && _runTime + 1e-9 >= _options.seconds) _finished = true;
}

bool Runner::finished() const {
  return _finished;
}

void Runner::PrintProfile() {
  const FrameProfile& p = _engine->profile();
  std::string line = "harvest-keep: profile, ms per frame over " + std::to_string(p.frames) + " frames:";
  double total = 0.0;
  for (int i = 0; i < FrameProfile::Count; ++i) {
    // Averaged over simulated frames: 0.6 s spent in a phase over 300 frames gives 2.000 ms.
    // Drawing is divided by its own count below, since the two can differ. With no frames the
    // result is 0, not a division by zero.
    const double ms = p.frames > 0 ? p.seconds[i] * 1000.0 / static_cast<double>(p.frames) : 0.0;
    // Sums the unrounded values, so the total may differ in its last digit from the sum of the
    // printed ones.
    total += ms;
    line += (i ? ", " : " ") + std::string(FrameProfile::Name(i)) + " " + Fixed3(ms);
  }
  line += "; simulation " + Fixed3(total);
  if (_drawnFrames > 0)
    line += "; drawing " + Fixed3(_drawSeconds * 1000.0 / static_cast<double>(_drawnFrames)) +
            " per drawn frame (" + std::to_string(_drawnFrames) + " drawn)";
  Debug::SetConsole(false);
  Debug::Log(line);
  Debug::SetConsole(true);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int Runner::Finish() {
  std::string sceneName = _engine->activeScene().name();
  int code = 0;
  if (!_options.stateOut.empty()) {
    try {
      if (!Dumper()) throw std::runtime_error("this program is built without state dumps");
      File::WriteAllText(_options.stateOut, Dumper()(*_engine));
    } catch (const std::exception& e) {
      Debug::LogError(std::string("cannot write the state dump: ") + e.what());
      code = 1;
    }
  }
  if (!_options.audioOut.empty()) {
    try {
      _audio->WriteWav(_options.audioOut);
    } catch (const std::exception& e) {
      Debug::LogError(std::string("cannot write the sound: ") + e.what());
      code = 1;
    }
  }
  if (profiling()) PrintProfile();
  if (_bot) _bot->Finish(_playTime);
  _engine->Shutdown();
  // The quit's save, and any that waited for its turn, are written before the program ends.
  SaveLoadManager::WriteDueSave(true);
  int errors = Debug::errorCount();
  char line[256];
  std::snprintf(line, sizeof line, "harvest-keep: %ld frames, %.2f s, scene \"%s\", %d errors logged",
                _frames, _runTime, sceneName.c_str(), errors);
  // The summary goes to the log file and once to stdout, not twice to the terminal.
  Debug::SetConsole(false);
  Debug::Log(line);
  Debug::SetConsole(true);
  std::printf("%s\n", line);
  // A scene that fails every frame has not been played, whatever else went right.
  if (_frames > 0 && _framesWithErrors == _frames) {
    std::fprintf(stderr, "harvest-keep: every one of the %ld frames logged an error\n", _frames);
    code = 1;
  }
  std::fflush(stdout);
  return code;
}

// Sets no time limit of its own: with negative seconds the loop lasts until a quit or, with
// --levels, until the raids are done.
int Runner::RunHeadless() {
  while (!finished()) StepFrame();
  return Finish();
}
