#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Binder.h"
#include "engine/math/Vector.h"

/// The player's whole progress, stored as one compact JSON object. Field order is the key
/// order of the file; position lists and their value lists grow together.
class GameData {
 public:
  static constexpr const char* FileName = "GameData";

  bool isFirstTimeInLobby = true;
  int tutorLevelNumber = 1;
  int levelNumber = 1;
  int gameFinishedCount = 0;
  int castleLevel = 1;
  int castleUpgradesCount = 0;
  std::vector<int> bossesNumbers{0, 1, 2, 3, 4, 5};
  int currentBossIndex = 0;
  std::vector<int> toolsUpgradesCount{0, 0, 0};
  std::vector<int> resourcesCount{0, 0, 0, 0, 0, 0};
  std::vector<int> battleBuildingsLevels{1, 1, 1, 1, 1, 1};
  std::vector<engine::Vector3> unlockingZonesPositions;
  std::vector<int> unlockingZonesProgresses;
  std::vector<engine::Vector3> resourcesPointsPositions;
  std::vector<int> resourcesPointHitsTaken;
  int lastRandomResourcePointNumber = -10;

  bool operator==(const GameData&) const = default;

  /// Bounds that the content sets rather than the record alone.
  struct Limits {
    /// The castle's highest level, from its configuration.
    int maxCastleLevel = kMaxLevel;
  };

  /// Why a loaded record breaks the record's invariants (array lengths, paired lists, the
  /// range of every number), or "".
  std::string Validate() const;
  /// The same, with the content's bounds as well.
  std::string Validate(const Limits& limits) const;

  /// Highest level of the castle, a tool or a building a record may hold.
  static constexpr int kMaxLevel = 1000;
  /// Highest level number (and pass count) a record may hold.
  static constexpr int kMaxLevelNumber = 10000000;
  /// Highest stored amount, upgrade count, price or hit count a record may hold: far above
  /// play, far enough below the integer limit that sums with it cannot overflow.
  static constexpr int kMaxCount = 1000000000;

  /// The values one number of the record may hold.
  struct Range {
    int lo, hi;
    constexpr bool Holds(long long v) const { return v >= lo && v <= hi; }
    /// `value + delta`, stopped at the ends: what the game writes into the record.
    constexpr int Add(int value, long long delta) const {
      const long long sum = static_cast<long long>(value) + delta;
      return static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum);
    }
  };
  /// The one table of bounds: the loader refuses a number outside its range, and every sum the
  /// game stores stops at it, so play never writes a record the next start would refuse.
  /// currentBossIndex runs from 0 to the length of bossesNumbers (see Validate).
  struct Bounds {
    static constexpr Range tutorLevelNumber{1, kMaxLevelNumber};
    static constexpr Range levelNumber{1, kMaxLevelNumber};
    static constexpr Range gameFinishedCount{0, kMaxLevelNumber};
    static constexpr Range castleLevel{1, kMaxLevel};
    static constexpr Range castleUpgradesCount{0, kMaxCount};
    static constexpr Range toolsUpgradesCount{0, kMaxLevel};
    static constexpr Range resourcesCount{0, kMaxCount};
    static constexpr Range battleBuildingsLevels{1, kMaxLevel};
    // Resources still to pay, -10 for an opened level zone; older versions let a paid zone
    // run a few below zero.
    static constexpr Range unlockingZonesProgresses{-10, kMaxCount};
    static constexpr Range resourcesPointHitsTaken{0, kMaxCount};
  };
  /// castleLevel's range: its bound in Bounds, lowered to the castle's last level.
  static Range CastleLevelRange(const Limits& limits) {
    return Range{Bounds::castleLevel.lo, std::min(limits.maxCastleLevel, Bounds::castleLevel.hi)};
  }
  /// currentBossIndex + 1 within its range.
  int NextBossIndex() const {
    return Range{0, static_cast<int>(bossesNumbers.size())}.Add(currentBossIndex, 1);
  }

  static void Bind(engine::Binder<GameData>& b);
};
