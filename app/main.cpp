#include <iostream>

#include "Runner.h"
#include "engine/core/Errors.h"

#ifdef HK_HAS_WINDOW
#include "render/WindowHost.h"
#endif

int main(int argc, char** argv) {
  RunOptions options;
  try {
    options = RunOptions::Parse(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "harvest-keep: " << e.what() << "\n" << RunOptions::Usage();
    return 2;
  }
  if (options.help) {
    std::cout << RunOptions::Usage();
    return 0;
  }
  // Headless runs need an end: ten seconds unless told otherwise.
  bool windowed = false;
#ifdef HK_HAS_WINDOW
  windowed = !options.headless && WindowHost::DisplayAvailable();
#endif
  // A bot run with a number of raids ends with them; its time cap only stops a run gone wrong.
  if (!windowed && options.seconds < 0.0)
    options.seconds = options.levels > 0 ? 1200.0 * options.levels : 10.0;
  Runner runner(options);
  try {
    runner.Init();
  } catch (const std::exception& e) {
    std::cerr << "harvest-keep: " << e.what() << "\n";
    return 2;
  }
#ifdef HK_HAS_WINDOW
  if (!options.headless && WindowHost::DisplayAvailable()) return WindowHost::Run(runner);
#endif
  return runner.RunHeadless();
}
