#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SceneSurvey.h"

namespace engine {
class Scene;
}

/// Watches the raids the bot plays and keeps one row of numbers per raid for the balance
/// report. It reads what the scene shows (bars, counters, end screens) and the save record's
/// levels at the raid's start; it changes nothing.
class RaidRecorder {
 public:
  /// The numbers of one raid.
  struct Row {
    int run = 0;  // running raid number of this run, from 1
    std::string scene;
    int levelNumber = 0;  // the record's level number at the start
    int gameFinishedCount = 0;
    std::string result;  // "win", "lose" or "unfinished"
    double seconds = 0.0;
    int castleHp = 0, castleMaxHp = 0;
    int enemiesSpawned = 0, enemiesRemoved = 0;
    int harvested[3] = {0, 0, 0};  // wood, stone, wheat
    int spent[3] = {0, 0, 0};
    int bought = 0, refilled = 0;
    int castleLevel = 0;
    std::vector<int> toolLevels;
    std::vector<int> buildingLevels;
    long rssKb = 0, peakRssKb = 0;  // at the end; the peak since the previous raid ended
    long heapKb = 0;                // heap in use at the end
    int setAside = 0;               // goals the bot gave up during the raid
    /// Hit points the enemies spawned in the raid had when they came out, all added up.
    long enemyHpSpawned = 0;
    /// Buildings bought (not refills), per kind (SceneSurvey::Building::kind).
    std::map<std::string, int> boughtByKind;
    /// Seconds in the lobby before this raid (0 for a raid the run starts in).
    double lobbySeconds = 0.0;
    uint64_t seed = 0;
  };

  /// The kinds boughtByKind counts, in the table's column order.
  static const std::vector<std::string>& BuildingKinds();

  /// The run's seed, written on every row.
  void SetSeed(uint64_t seed) { _seed = seed; }

  /// Called after every simulated frame with the bot's view of the scene.
  void Observe(engine::Scene& scene, double now, const SceneSurvey& survey, int setAsideTotal);
  /// Closes a raid still under way (the run ended inside it).
  void Finish(double now);

  const std::vector<Row>& rows() const { return _rows; }
  /// Raids that reached a result.
  int finishedRaids() const;
  /// True while a raid scene is being played.
  bool inRaid() const { return _inRaid; }

 private:
  void Start(engine::Scene& scene, double now, int setAsideTotal);
  void End(const std::string& result, double now, const SceneSurvey& survey, int setAsideTotal);
  /// Keeps the finished row with the memory figures, then starts the next raid's peak afresh.
  void Record();
  void Sample(const SceneSurvey& survey);

  std::vector<Row> _rows;
  Row _row;
  bool _inRaid = false;
  bool _ended = false;
  const engine::Scene* _scene = nullptr;
  double _start = 0.0;
  double _nextSample = 0.0;
  int _carried[3] = {0, 0, 0};
  int _enemiesAtStart = 0;
  int _setAsideAtStart = 0;
  struct Seen {
    bool shown = false;
    bool everBought = false;
    int deficit = 0;
    bool filling = false;
  };
  std::map<uint64_t, Seen> _buildings;
  std::map<uint64_t, bool> _enemiesSeen;
  uint64_t _seed = 0;
  /// When the bot walked into the lobby last; < 0 before any lobby.
  double _lobbySince = -1.0;
};
