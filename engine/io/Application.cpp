/*
 * Picks the data folder when first asked and remembers it in run state, beside a quit flag that
 * stays raised until cleared.
 */
#include "engine/io/Application.h"

#include <cstdlib>

#include "engine/io/File.h"
#include "engine/state/RunState.h"

namespace engine {

namespace {
struct AppState {
  std::string dataPath;
  bool quit = false;
};
AppState& State() {
  return RunState::Get<AppState>();
}
}  // namespace

std::string Application::persistentDataPath() {
  auto& s = State();
  // Empty means not chosen yet, so a path set earlier wins over the environment.
  if (s.dataPath.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg)
      s.dataPath = std::string(xdg) + "/harvest-keep";
    else if (home && *home)
      s.dataPath = std::string(home) + "/.local/share/harvest-keep";
    else
      s.dataPath = "./harvest-keep-data";
  }
  // Runs on every call, so a folder deleted during the run is made again.
  File::CreateDirectories(s.dataPath);
  return s.dataPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
  State().dataPath = path;
  File::CreateDirectories(path);
}
void Application::Quit() {
  State().quit = true;
}
bool Application::quitRequested() {
  return State().quit;
}
void Application::ClearQuitRequest() {
  State().quit = false;
}

}  // namespace engine
