// The long autoplay run (CTest label "long", not in the default run): the bot plays a fresh save
// through all ten levels, past the end of the list into the generated waves, and keeps going,
// with nothing logged as an error and memory that stays flat from raid to raid.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/ReportTable.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

TEST(AutoplayLongTest, TheWholeLevelListThenGeneratedWavesWithoutErrorsInFlatMemory) {
  constexpr int kRaids = 45;
  const fs::path dir = fs::temp_directory_path() / ("hk-long-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Under AddressSanitizer freed memory waits in a quarantine before it is reused; at its
  // default size (256 MB) the quarantine alone makes the peak climb for most of a long run. A
  // small one keeps the use-after-free checks and lets the growth that matters show.
  const RunResult r = RunCommand("ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=8 " HK_RUNNER_PATH
                                 " --headless --seed 1 --autoplay --levels " +
                                 std::to_string(kRaids) + " --report " + dir.string());
  ASSERT_EQ(r.code, 0) << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
  EXPECT_NE(r.out.find(", 0 errors logged"), std::string::npos) << r.out.substr(r.out.size() - 2000);

  const auto rows = ReadTable(dir / "levels.csv");
  ASSERT_EQ(rows.size(), static_cast<size_t>(kRaids));
  std::set<std::string> wonFirstPass;
  int generated = 0, generatedWins = 0;
  for (const auto& row : rows) {
    EXPECT_TRUE(row.at("result") == "win" || row.at("result") == "lose") << row.at("run");
    if (row.at("game_finished_count") == "0" && row.at("result") == "win")
      wonFirstPass.insert(row.at("scene"));
    if (row.at("game_finished_count") == "1") {
      ++generated;
      if (row.at("result") == "win") ++generatedWins;
    }
  }
  for (int level = 1; level <= 10; ++level)
    EXPECT_TRUE(wonFirstPass.count("Level " + std::to_string(level)))
        << "Level " << level << " was never won";
  EXPECT_GE(generated, 5) << "the run goes on into the generated waves";
  EXPECT_GE(generatedWins, 1) << "and wins some of them";

  // Memory: the peak at the end stays within a tenth of the peak after the first regular level.
  // The tutorial before it is a smaller scene (some 6 % less under the sanitizers), so measured
  // from there the bound would take a level's own size for growth.
  const auto first = std::find_if(rows.begin(), rows.end(), [](const auto& row) {
    return row.at("scene") == "Level 1" && row.at("game_finished_count") == "0";
  });
  ASSERT_NE(first, rows.end()) << "Level 1 was never played";
  const long early = std::stol(first->at("peak_rss_kb"));
  const long last = std::stol(rows.back().at("peak_rss_kb"));
  EXPECT_LE(last, early + early / 10) << "peak memory grew from " << early << " kB to " << last << " kB";
  fs::remove_all(dir);
}

}  // namespace
