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
  /// True while the application is paused (focus lost, iconified, or scripted).
  static bool isPaused();
  static void SetPaused(bool paused);
  /// "linux", "web", ...
  static std::string platform();
};

}  // namespace engine
