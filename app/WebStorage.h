#pragma once
#include <string>

/// The data folder of the browser build, kept in the browser's persistent storage (IndexedDB).
/// The page reads it back into the folder before the game starts. Every file the game
/// replaces is written back within a moment (saves close together share one storage
/// transaction), and at once when the page is hidden or goes away. The write-back copies whole
/// files in one transaction, after the game's own replace has finished, so a reload in the
/// middle of a save finds the old record or the new one, never a part of either.
class WebStorage {
 public:
  /// The folder that lives in browser storage.
  static constexpr const char* kDataDir = "/save";
  /// Hands every completed file replace to the page's write-back.
  static void Install();
  /// Starts writing the folder back now, in a transaction begun before this returns.
  static void Flush();
  /// Called every drawn frame: twice a second, progress made in the lobby since the last
  /// save is saved. A phone's player leaves by switching apps, which saves; a browser's player
  /// may reload or close the tab, or the tab may crash, with no pause first.
  static void AutoSave(double nowSeconds);
  /// The current progress record as the save file holds it (for the page's export).
  static std::string ExportRecord();
  /// "" when `text` reads as a valid save file, else why not.
  static std::string CheckRecord(const std::string& text);
  /// Makes `text` the progress record and saves it, when it reads as a valid save file;
  /// otherwise changes nothing and returns why the text is not one.
  static std::string ImportRecord(const std::string& text);
};
