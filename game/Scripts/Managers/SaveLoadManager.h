#pragma once
#include <memory>

#include "Kestrel/Singleton.h"
#include "Scripts/Managers/GameData.h"

/// Holder of the one current progress record for the life of the process.
class SaveLoadManager : public Kestrel::Singleton<SaveLoadManager> {
 public:
  /// The current record; empty until the first load.
  static inline std::unique_ptr<::GameData> GameData;

  /// Loads the record from "GameData.json", or a fresh one when there is none. A file that
  /// cannot be read or is not a valid record is kept beside the save under a timestamped
  /// name and play starts from a fresh record, with an error in the log.
  static void LoadGameData();
  /// Writes the current record to "GameData.json" (atomic replace). Errors propagate.
  static void SaveGameData();

  static void Bind(engine::Binder<SaveLoadManager>& b);
};
