#include <csignal>
#include <cstdio>
#include <memory>

#include "Runner.h"
#include "engine/core/Errors.h"

#ifdef HK_HAS_WINDOW
#include "window/WindowHost.h"
#endif
#ifdef HK_BROWSER
#include "WebStorage.h"
#else
#include "StateDump.h"
#include "autoplay/AutoplayBot.h"
#endif

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A file-size limit then fails the write that passes it (EFBIG), as a full disk does,
  // instead of killing the game.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  RunOptions options;
  try {
    options = RunOptions::Parse(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "harvest-keep: %s\n%s", e.what(), RunOptions::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(RunOptions::Usage().c_str(), stdout);
    return 0;
  }
#ifndef HK_BROWSER
  // The page never plays alone nor writes state dumps, so the browser's program is built
  // without the bot and the dump.
  Runner::SetBotFactory(&MakeAutoplayBot);
  Runner::SetStateDumper(
      [](engine::Engine& e) { return DumpScene(e.activeScene(), e.preciseTime()).dump(1); });
#endif
#ifdef HK_BROWSER
  // The page packs the content where the build put it in its own file system, and keeps the
  // data folder in the browser's storage.
  options.contentDir = "/content";
  options.generatedDir = "/generated";
  if (options.dataDir.empty()) options.dataDir = WebStorage::kDataDir;
  WebStorage::Install();
#endif
  // Headless runs need an end: ten seconds unless told otherwise.
  bool windowed = false;
#ifdef HK_HAS_WINDOW
  windowed = !options.headless && WindowHost::DisplayAvailable();
#endif
  // Nothing is drawn without a window: a screenshot asked for would silently never be written.
  if (!windowed && !options.screenshots.empty()) {
    std::fprintf(stderr, "harvest-keep: --screenshot needs a window, and %s\n",
                 options.headless ? "--headless runs draw nothing" : "no display is available");
    return 2;
  }
  // A bot run with a number of raids ends with them; its time cap only stops a run gone wrong.
  if (!windowed && options.seconds < 0.0)
    options.seconds = options.levels > 0 ? 1200.0 * options.levels : 10.0;
  auto runner = std::make_unique<Runner>(options);
  try {
    runner->Init();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "harvest-keep: %s\n", e.what());
    return 2;
  }
#ifdef HK_HAS_WINDOW
  if (windowed) {
    const int code = WindowHost::Run(*runner);
#ifdef __EMSCRIPTEN__
    // The browser drives the frames from here on: the run lives as long as the page.
    runner.release();
#endif
    return code;
  }
#endif
  return runner->RunHeadless();
}
