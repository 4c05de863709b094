/*
 * Turns recorded raids into CSV text, saves it, and starts an external script that draws plots
 * from the saved table. Header and Line are two separate lists that must agree column by column.
 * WriteCsv has to come before DrawPlots, because the script is given only the folder and not the
 * rows.
 */
#include "BalanceReport.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"
#include "engine/io/File.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
// Defined only where a child process can be started; elsewhere DrawPlots just warns and returns
// false.
#define HK_CAN_SPAWN 1
#endif

namespace {
#ifdef HK_CAN_SPAWN
// Debian's interpreter, where the plotting library lives.
constexpr const char* kPython = "/usr/bin/python3";
#endif
// These counts fix how many level columns Line writes, so they must match the axe, pickaxe and
// sickle columns and the six building_level columns named in Header.
constexpr int kTools = 3, kBuildings = 6;

// Writes exactly `count` values whatever the vector holds: missing levels become 0 and extra ones
// are dropped. With {2, 1} and a count of 3 the result is "2,1,0", so later columns never shift.
std::string Levels(const std::vector<int>& levels, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i) out += ',';
    out += std::to_string(i < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(i)] : 0);
  }
  return out;
}

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

// Scene names are authored; quote them as CSV asks when they hold a comma or a quote.
std::string CsvField(const std::string& s) {
  // A line break also forces quoting. Quotes inside are doubled, so the name A "B", C is written
  // as "A ""B"", C".
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}
}  // namespace

// A column added, moved or removed here needs the same change in Line at the same position.
std::string BalanceReport::Header() {
  return "run,scene,level_number,game_finished_count,result,seconds,castle_hp,castle_max_hp,enemies_spawned,"
         "enemies_removed,wood_harvested,stone_harvested,wheat_harvested,wood_spent,stone_spent,wheat_spent,"
         "buildings_bought,buildings_refilled,castle_level,axe_level,pickaxe_level,sickle_level,"
         "building_level_0,building_level_1,building_level_2,building_level_3,building_level_4,"
         "building_level_5,rss_kb,peak_rss_kb,bot_set_aside,heap_kb,enemy_hp_spawned,lobby_seconds," +
         [] {
           std::string kinds;
           // Every kind brings its own trailing comma, which lets the list sit between
           // lobby_seconds and seed, even if it is empty.
           for (const std::string& k : RaidRecorder::BuildingKinds()) kinds += "bought_" + k + ",";
           return kinds;
         }() +
         "seed";
}

std::string BalanceReport::Line(const RaidRecorder::Row& r) {
  const std::string seconds = Seconds(r.seconds);
  using std::to_string;
  // The result goes in unquoted, unlike the scene name, so its text must not hold a comma or a
  // quote.
  return to_string(r.run) + ',' + CsvField(r.scene) + ',' + to_string(r.levelNumber) + ',' +
         to_string(r.gameFinishedCount) + ',' + r.result + ',' + seconds + ',' + to_string(r.castleHp) + ',' +
         to_string(r.castleMaxHp) + ',' + to_string(r.enemiesSpawned) + ',' + to_string(r.enemiesRemoved) +
         ',' + to_string(r.harvested[0]) + ',' + to_string(r.harvested[1]) + ',' + to_string(r.harvested[2]) +
         ',' + to_string(r.spent[0]) + ',' + to_string(r.spent[1]) + ',' + to_string(r.spent[2]) + ',' +
         to_string(r.bought) + ',' + to_string(r.refilled) + ',' + to_string(r.castleLevel) + ',' +
         Levels(r.toolLevels, kTools) + ',' + Levels(r.buildingLevels, kBuildings) + ',' +
         to_string(r.rssKb) + ',' + to_string(r.peakRssKb) + ',' + to_string(r.setAside) + ',' +
         to_string(r.heapKb) + ',' + to_string(r.enemyHpSpawned) + ',' + Seconds(r.lobbySeconds) + ',' +
         [&r] {
           std::string kinds;
           for (const std::string& k : RaidRecorder::BuildingKinds()) {
             // A kind that was not bought has no entry in the map. It still gets a 0, and the loop
             // follows the same list as Header, so the columns stay aligned.
             auto it = r.boughtByKind.find(k);
             kinds += std::to_string(it == r.boughtByKind.end() ? 0 : it->second) + ",";
           }
           return kinds;
         }() +
         to_string(r.seed);
}

void BalanceReport::WriteCsv(const std::string& dir, const std::vector<RaidRecorder::Row>& rows) {
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, the write below fails and
  // reports the path.
  std::filesystem::create_directories(dir, ec);
  std::string text = Header() + "\n";
  for (const auto& r : rows) text += Line(r) + "\n";
  const std::string path = dir + "/levels.csv";
  try {
    engine::File::WriteAllText(path, text);
  } catch (const std::exception& e) {
    throw std::runtime_error("cannot write the balance table " + path + ": " + e.what());
  }
}

bool BalanceReport::DrawPlots(const std::string& dir, const std::string& script) {
#ifdef HK_CAN_SPAWN
  std::error_code ec;
  // Checked up front so that a missing interpreter or script gets its own warning instead of a
  // general failure later.
  if (!std::filesystem::exists(kPython, ec) || !std::filesystem::exists(script, ec)) {
    engine::Debug::LogWarning("balance report: " + std::string(kPython) + " or " + script +
                              " is missing; levels.csv is written, report.html is not");
    return false;
  }
  // No shell: the folder name goes to the script as one argument, whatever it holds.
  std::vector<std::string> args{kPython, script, dir};
  // The pointers lead into the strings of `args`, which must stay unchanged until the spawn. The
  // closing null marks the end of the list.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns an error number directly, so anything but 0 means that no child was
  // started.
  if (posix_spawn(&pid, kPython, nullptr, nullptr, argv.data(), environ) != 0) {
    engine::Debug::LogWarning("balance report: cannot start " + std::string(kPython));
    return false;
  }
  int status = 0;
  // Blocks until the script ends, which also reaps the child. Being killed by a signal counts as a
  // failure, just like a nonzero exit code.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    engine::Debug::LogWarning("balance report: " + script +
                              " failed; levels.csv is written, report.html is not");
    return false;
  }
  return true;
#else
  (void)dir;
  (void)script;
  engine::Debug::LogWarning("balance report: plots are drawn only on a desktop build");
  return false;
#endif
}
