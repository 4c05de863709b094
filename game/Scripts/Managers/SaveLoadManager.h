#pragma once
#include <functional>
#include <memory>
#include <string>

#include "Kestrel/Singleton.h"
#include "Scripts/Managers/GameData.h"

/// Holder of the one current progress record for the life of the process.
class SaveLoadManager : public Kestrel::Singleton<SaveLoadManager> {
 public:
  /// The current record; throws std::logic_error when none is loaded. The one way in, so a
  /// missing record is always the same clear error instead of a null dereference.
  static ::GameData& Record();
  /// True once a record is loaded or set.
  static bool HasRecord();
  /// Makes `record` the current one (the load does this; tests set their own); nullptr drops it.
  static void SetRecord(std::unique_ptr<::GameData> record);

  /// Where a load finds the bounds the content sets (the castle's last level): the game's
  /// start-up installs one that reads the configuration; without one, only the record's own
  /// bounds apply.
  static void SetLimitsSource(std::function<::GameData::Limits()> source);
  /// The bounds the content sets now, for the game's sums to stop at as the load checks.
  static ::GameData::Limits Limits();

  /// Loads the record from "GameData.json", or a fresh one when there is none.
  /// - A file with unknown or missing keys, or a key of the wrong type, is copied beside the
  ///   save under a timestamped name and play goes on with what it holds, with a warning
  ///   naming the keys.
  /// - A file that cannot be read or is not a valid record is moved there instead, and play
  ///   goes on from the previous good save ("GameData.json.prev") when there is one, else
  ///   from a fresh record, with an error in the log.
  static void LoadGameData();
  /// Writes the current record to "GameData.json" (atomic replace), the save it replaces kept
  /// as "GameData.json.prev". Never throws: a failure is logged once (until a save succeeds),
  /// the player is told, and the save is tried again at the next one. With coalescing on, a
  /// second save in one frame (or, while frames stand still, within a second) waits for
  /// WriteDueSave.
  static void SaveGameData();

  /// Whether saves within one frame share one write (the runner turns it on; off, every save
  /// writes at once).
  static void SetCoalescing(bool on);
  /// Writes a save that waits for its turn, once its turn has come; `now` writes it at once
  /// (at quit). The runner calls it after every frame.
  static void WriteDueSave(bool now = false);
  /// True while the last write failed.
  static bool SaveFailing();
  /// Called with a short line for the player when saving starts failing ("" clears it once a
  /// save succeeds again); an empty function for none.
  static void SetNoticeListener(std::function<void(const std::string&)> listener);
  /// The line for the player while saving fails, else "".
  static std::string CurrentNotice();

  static void Bind(engine::Binder<SaveLoadManager>& b);
};
