#include "RaidRecorder.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; gcc ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Scripts/Configs/EnemyConfig.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Managers/GameData.h"
#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/Enemy.h"
#include "Scripts/Raid/LoseScreen.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/Raid/WinScreen.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
constexpr ResourceType kRaidResources[3] = {ResourceType::Wood, ResourceType::Stone, ResourceType::Wheat};
constexpr double kSampleInterval = 0.1;

// Resident and peak resident memory of this process in kB, from the kernel (0 elsewhere).
void Memory(long& rss, long& peak) {
  rss = peak = 0;
  std::FILE* in = std::fopen("/proc/self/status", "r");
  if (!in) return;
  for (char line[256]; std::fgets(line, sizeof line, in);) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) rss = std::atol(line + 6);
    if (std::strncmp(line, "VmHWM:", 6) == 0) peak = std::atol(line + 6);
  }
  std::fclose(in);
}

// Bytes the program holds on the heap now, in kB: what a leak makes grow, unlike the resident
// size, which keeps the allocator's free memory of the largest scene so far (0 where unknown).
long HeapInUseKb() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#elif defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>((info.uordblks + info.hblkhd) / 1024);
#else
  return 0;
#endif
}

// Starts the kernel's peak count again from what is resident now, so the next raid's peak is
// its own and not the largest scene played so far (Linux only; elsewhere the peak stays the
// process's).
void ResetPeak() {
  if (std::FILE* out = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", out);
    std::fclose(out);
  }
}

int EnemiesLeft(const SceneSurvey& survey) {
  if (!survey.raidManager) return 0;
  const auto& left = survey.raidManager->enemiesInWavesCount();
  return std::accumulate(left.begin(), left.end(), 0);
}
}  // namespace

const std::vector<std::string>& RaidRecorder::BuildingKinds() {
  static const std::vector<std::string> kinds{"archer", "ice", "tower", "trap", "tent"};
  return kinds;
}

int RaidRecorder::finishedRaids() const {
  int n = 0;
  for (const Row& r : _rows)
    if (r.result != "unfinished") ++n;
  return n;
}

void RaidRecorder::Observe(Scene& scene, double now, const SceneSurvey& survey, int setAsideTotal) {
  if (&scene != _scene || (_inRaid && scene.name() != _row.scene)) {
    if (_inRaid && !_ended) Finish(now);
    _inRaid = false;
    _scene = &scene;
    // The bot's survey follows the scene one frame late; a raid is a scene with a raid manager.
    if (scene.FindFirst<RaidManager>(true))
      Start(scene, now, setAsideTotal);
    else if (scene.FindFirst<Castle>(true))
      _lobbySince = now;
    return;
  }
  if (!_inRaid || _ended || !survey.character) return;
  if (_enemiesAtStart == 0) _enemiesAtStart = EnemiesLeft(survey);
  for (int i = 0; i < 3; ++i) {
    const int c = survey.Carried(kRaidResources[i]);
    if (c > _carried[i]) _row.harvested[i] += c - _carried[i];
    if (c < _carried[i]) _row.spent[i] += _carried[i] - c;
    _carried[i] = c;
  }
  if (now + 1e-9 >= _nextSample) {
    _nextSample = now + kSampleInterval;
    Sample(survey);
  }
  // Every frame: an enemy is counted at its full hit points, before a tower can strike it.
  for (Enemy* e : scene.FindAll<Enemy>()) {
    if (!e->_enemyConfig || !_enemiesSeen.try_emplace(e->instanceId(), true).second) continue;
    _row.enemyHpSpawned += e->_enemyConfig->startHp + e->_enemyConfig->hpStepPerLevel * e->level();
  }
  if (survey.winScreen && SceneSurvey::Shown(&survey.winScreen->gameObject()))
    End("win", now, survey, setAsideTotal);
  else if (survey.loseScreen && SceneSurvey::Shown(&survey.loseScreen->gameObject()))
    End("lose", now, survey, setAsideTotal);
}

void RaidRecorder::Start(Scene& scene, double now, int setAsideTotal) {
  _inRaid = true;
  _ended = false;
  _start = now;
  _nextSample = now;
  _row = Row{};
  _row.run = static_cast<int>(_rows.size()) + 1;
  _row.scene = scene.name();
  _row.result = "unfinished";
  std::memset(_carried, 0, sizeof _carried);
  _enemiesAtStart = 0;
  _setAsideAtStart = setAsideTotal;
  _buildings.clear();
  _enemiesSeen.clear();
  _row.seed = _seed;
  for (const std::string& kind : BuildingKinds()) _row.boughtByKind[kind] = 0;
  if (_lobbySince >= 0.0) _row.lobbySeconds = now - _lobbySince;
  _lobbySince = -1.0;
  if (SaveLoadManager::HasRecord()) {
    const GameData* d = &SaveLoadManager::Record();
    _row.levelNumber = d->levelNumber;
    _row.gameFinishedCount = d->gameFinishedCount;
    _row.castleLevel = d->castleLevel;
    for (int n : d->toolsUpgradesCount) _row.toolLevels.push_back(n + 1);
    _row.buildingLevels = d->battleBuildingsLevels;
  }
}

void RaidRecorder::Sample(const SceneSurvey& survey) {
  for (const SceneSurvey::Building& b : survey.Buildings()) {
    Seen& s = _buildings[b.object->instanceId()];
    const bool shown = b.bought;
    if (shown && !s.shown) {
      // Bought; bought again after its bar ran out counts as a refill.
      if (s.everBought) {
        ++_row.refilled;
      } else {
        ++_row.bought;
        ++_row.boughtByKind[b.kind];
      }
      s.everBought = true;
      s.filling = false;
    } else if (shown && b.deficit < s.deficit) {
      if (!s.filling) ++_row.refilled;
      s.filling = true;
    } else if (shown && b.deficit > s.deficit) {
      s.filling = false;
    }
    s.shown = shown;
    s.deficit = b.deficit;
  }
}

void RaidRecorder::End(const std::string& result, double now, const SceneSurvey& survey, int setAsideTotal) {
  _ended = true;
  _row.result = result;
  _row.seconds = now - _start;
  if (survey.castleRaid) _row.castleHp = std::max(0, survey.castleRaid->hp());
  if (survey.castle) _row.castleMaxHp = survey.castle->maxHp();
  const int left = EnemiesLeft(survey);
  _row.enemiesRemoved = std::max(0, _enemiesAtStart - left);
  int alive = 0;
  if (survey.character)
    if (Scene* scene = survey.character->gameObject().scene())
      alive = static_cast<int>(scene->FindAll<Enemy>().size());
  _row.enemiesSpawned = _row.enemiesRemoved + alive;
  _row.setAside = setAsideTotal - _setAsideAtStart;
  Record();
}

void RaidRecorder::Finish(double now) {
  if (!_inRaid || _ended) return;
  _ended = true;
  _row.seconds = now - _start;
  Record();
}

void RaidRecorder::Record() {
  Memory(_row.rssKb, _row.peakRssKb);
  _row.heapKb = HeapInUseKb();
  _rows.push_back(_row);
  ResetPeak();
}
