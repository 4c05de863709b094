#pragma once
#include <string>

namespace engine {

/// The application: its private data folder, and the quit request the runner honours.
struct Application {
  /// The game's data folder: $XDG_DATA_HOME/harvest-keep (or ~/.local/share/harvest-keep)
  /// unless the runner set another one. Created on first use.
  static std::string persistentDataPath();
  static void SetPersistentDataPath(const std::string& path);
  /// Asks the runner to end the run after the current frame (quit notifications follow).
  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();
};

}  // namespace engine
