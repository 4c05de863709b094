#include "Runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "Scripts/GameTypes.h"
#include "StateDump.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/services/ScreenCapture.h"

using namespace engine;

namespace {
double ParseNumber(const std::string& opt, const char* v) {
  char* end = nullptr;
  double d = std::strtod(v, &end);
  if (!end || *end || end == v)
    throw std::invalid_argument(opt + " expects a number, got " + JsonText::Quote(v));
  return d;
}
}  // namespace

std::string RunOptions::Usage() {
  return "usage: harvest-keep [--headless] [--seconds S] [--dt D] [--seed N] [--data-dir DIR]\n"
         "                    [--scene NAME] [--content DIR] [--input FILE] [--autoplay]\n"
         "                    [--state-out FILE] [--screenshot T:FILE] [--fps-report] [--window WxH]\n";
}

RunOptions RunOptions::Parse(int argc, char** argv) {
  RunOptions o;
  o.contentDir = HK_CONTENT_DIR;
  if (const char* c = std::getenv("HK_CONTENT_DIR")) o.contentDir = c;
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
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--seconds") {
      o.seconds = ParseNumber(a, value());
      if (o.seconds < 0) throw std::invalid_argument("--seconds must be zero or more");
    } else if (a == "--dt") {
      o.dt = static_cast<float>(ParseNumber(a, value()));
      if (!(o.dt > 0.0f) || o.dt > 1.0f) throw std::invalid_argument("--dt must be in (0, 1]");
    } else if (a == "--seed") {
      o.seed = static_cast<uint64_t>(ParseNumber(a, value()));
    } else if (a == "--data-dir")
      o.dataDir = value();
    else if (a == "--scene")
      o.scene = value();
    else if (a == "--content")
      o.extraContent = value();
    else if (a == "--input")
      o.inputFile = value();
    else if (a == "--state-out")
      o.stateOut = value();
    else if (a == "--screenshot") {
      std::string v = value();
      auto colon = v.find(':');
      if (colon == std::string::npos || colon == 0 || colon + 1 == v.size())
        throw std::invalid_argument("--screenshot expects T:FILE, got " + JsonText::Quote(v));
      o.screenshots.push_back({ParseNumber("--screenshot", v.substr(0, colon).c_str()), v.substr(colon + 1)});
    } else if (a == "--window") {
      std::string v = value();
      auto x = v.find('x');
      if (x == std::string::npos || x == 0 || x + 1 == v.size())
        throw std::invalid_argument("--window expects WxH, got \"" + v + "\"");
      const double w = ParseNumber(a, v.substr(0, x).c_str()), h = ParseNumber(a, v.substr(x + 1).c_str());
      if (w < 64 || h < 64 || w > 8192 || h > 8192)
        throw std::invalid_argument("--window sides must be 64 to 8192 pixels, got \"" + v + "\"");
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else {
      throw std::invalid_argument("unknown option " + a);
    }
  }
  return o;
}

Runner::Runner(RunOptions options) : _options(std::move(options)) {}
Runner::~Runner() {
  _engine.reset();
  if (AssetDatabase::Current() == _assets.get()) AssetDatabase::SetCurrent(nullptr);
}

void Runner::Init() {
  if (!_options.dataDir.empty()) Application::SetPersistentDataPath(_options.dataDir);
  Debug::SetLogFile(Application::persistentDataPath() + "/game.log");
  Debug::ResetCounts();
  Application::ClearQuitRequest();
  Input::Reset();
  if (!_options.inputFile.empty()) _script = InputScript::Load(_options.inputFile);

  RegisterEngineTypes();
  RegisterGameTypes();
  _assets = std::make_unique<AssetDatabase>();
  _assets->AddRoot(_options.contentDir);
#ifdef HK_GENERATED_CONTENT_DIR
  // Art drawn by our own tools at build time (sprite sheets, icons) lives in the build tree.
  _assets->AddRoot(HK_GENERATED_CONTENT_DIR);
#endif
  if (!_options.extraContent.empty()) _assets->AddRoot(_options.extraContent);
  AssetDatabase::SetCurrent(_assets.get());
  InstallEngineAssetLoaders(*_assets);

  _engine = std::make_unique<Engine>(_options.dt, _options.seed);
  _engine->SetSceneLoader([this](const std::string& name) { return _assets->BuildScene(name); });
  std::string first = _options.scene.empty() ? _assets->StartupScene() : _options.scene;
  // BuildScene refuses names that are not in the build list.
  _engine->SetActiveScene(_assets->BuildScene(first));
}

void Runner::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  Application::SetPaused(paused);
  _engine->NotifyPause(paused);
}

void Runner::ApplyStep(const InputScript::Step& s) {
  switch (s.kind) {
    case InputScript::Step::Kind::Joystick:
      Input::SetScriptedAxis(s.axis);
      break;
    case InputScript::Step::Kind::Key:
      Input::PressKey(s.key);
      _releaseAfterFrame.push_back(s.key);
      break;
    case InputScript::Step::Kind::Tap: {
      GameObject* go = nullptr;
      for (auto& o : _engine->activeScene().objects())
        if (o->name() == s.target && o->activeInHierarchy() && !o->destroyQueued()) {
          go = o.get();
          break;
        }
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
  if (!_paused) {
    _engine->Frame();
    ++_frames;
  }
  Input::EndFrame();
  for (Key k : _releaseAfterFrame) Input::ReleaseKey(k);
  _releaseAfterFrame.clear();
  _runTime += static_cast<double>(_options.dt);
  if (Application::quitRequested()) _finished = true;
  if (_options.seconds >= 0.0 && _runTime + 1e-9 >= _options.seconds) _finished = true;
}

bool Runner::finished() const {
  return _finished;
}

int Runner::Finish() {
  std::string sceneName = _engine->activeScene().name();
  int code = 0;
  if (!_options.stateOut.empty()) {
    try {
      File::WriteAllText(_options.stateOut,
                         DumpScene(_engine->activeScene(), _engine->preciseTime()).dump(1));
    } catch (const std::exception& e) {
      Debug::LogError(std::string("cannot write the state dump: ") + e.what());
      code = 1;
    }
  }
  _engine->Shutdown();
  int errors = Debug::errorCount();
  char line[256];
  std::snprintf(line, sizeof line, "harvest-keep: %ld frames, %.2f s, scene \"%s\", %d errors logged",
                _frames, _runTime, sceneName.c_str(), errors);
  // The summary goes to the log file and once to stdout, not twice to the terminal.
  Debug::SetConsole(false);
  Debug::Log(line);
  Debug::SetConsole(true);
  std::cout << line << std::endl;
  return code;
}

int Runner::RunHeadless() {
  while (!finished()) StepFrame();
  return Finish();
}
