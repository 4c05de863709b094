#pragma once
#include <vector>

/// Reads battle-building levels and evolution stages from the progress record.
class BuildingLevel {
 public:
  /// The record's level of the building saved at `numberInGameData` (throws when there is no
  /// record or no such entry).
  static int Of(int numberInGameData);
  /// The position of the last entry of `evolutionLevels` equal to `level`, or -1 when none is.
  static int LastEqualPosition(const std::vector<int>& evolutionLevels, int level);
};
