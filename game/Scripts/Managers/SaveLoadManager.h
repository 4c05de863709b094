#pragma once
#include <functional>
#include <memory>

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

  /// Loads the record from "GameData.json", or a fresh one when there is none. A file that
  /// cannot be read or is not a valid record is kept beside the save under a timestamped
  /// name and play starts from a fresh record, with an error in the log.
  static void LoadGameData();
  /// Writes the current record to "GameData.json" (atomic replace). Errors propagate.
  static void SaveGameData();

  static void Bind(engine::Binder<SaveLoadManager>& b);
};
