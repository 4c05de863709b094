#pragma once

/// The data folder of the browser build, kept in the browser's persistent storage (IndexedDB).
/// The page reads it back into the folder before the game starts; every file the game
/// replaces is written back at once. The write-back copies whole files in one storage
/// transaction, after the game's own replace has finished, so a reload in the middle of a
/// save finds the old record or the new one, never a part of either.
class WebStorage {
 public:
  /// The folder that lives in browser storage.
  static constexpr const char* kDataDir = "/save";
  /// Writes the folder back after every completed file replace.
  static void Install();
  /// Starts writing the folder back now (a write-back already running is followed by one more).
  static void Flush();
};
