// The long autoplay run (CTest label "long", not in the default run): the bot plays a fresh save
// through all ten levels, past the end of the list into the generated waves, and keeps going
// for fifty raids, with nothing logged as an error and memory that stays flat from raid to raid.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "support/ReportTable.h"
#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

TEST(AutoplayLongTest, TheWholeLevelListThenGeneratedWavesWithoutErrorsInFlatMemory) {
  constexpr int kRaids = 50;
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

  // Memory. A leak grows the heap with every raid; what a raid leaves at its end (enemies still
  // on the road, splats, effects) moves it by a tenth either way. So each scene's heap at the
  // end of a raid is compared with its heap in the first pass after the wrap (from then on the
  // assets every scene loads stay cached, so each holds a little more than the first time,
  // once), and the mean of those ratios over each later pass must stay within kMeanGrowth:
  // noise evens out over a pass, a leak does not. A single raid far above its base is a fault
  // of its own. Once every scene has been seen no raid's peak passes the largest peak of the
  // first pass. Resident size alone cannot tell a leak: the allocator keeps the free memory
  // of the largest scene so far, so a small level played after the largest looks bigger than
  // the first time.
  constexpr double kMeanGrowth = 1.06, kRaidGrowth = 1.25;
  std::map<std::string, long> afterWrapHeap;
  std::map<int, std::vector<double>> ratiosByPass;
  long firstPassPeak = 0, laterPeak = 0;
  for (const auto& row : rows) {
    const long heap = std::stol(row.at("heap_kb")), peak = std::stol(row.at("peak_rss_kb"));
    const int pass = std::stoi(row.at("game_finished_count"));
    if (pass == 0) {
      firstPassPeak = std::max(firstPassPeak, peak);
      continue;
    }
    laterPeak = std::max(laterPeak, peak);
    if (pass == 1) {
      afterWrapHeap.emplace(row.at("scene"), heap);
      continue;
    }
    const auto base = afterWrapHeap.find(row.at("scene"));
    ASSERT_NE(base, afterWrapHeap.end()) << row.at("scene") << " was not played after the wrap";
    const double ratio = static_cast<double>(heap) / static_cast<double>(base->second);
    ratiosByPass[pass].push_back(ratio);
    EXPECT_LE(ratio, kRaidGrowth) << "raid " << row.at("run") << ", " << row.at("scene") << ": heap "
                                  << base->second << " kB in the first pass after the wrap, " << heap
                                  << " kB now";
  }
  ASSERT_FALSE(ratiosByPass.empty()) << "the run reaches a third pass, where the heap is compared";
  for (const auto& [pass, ratios] : ratiosByPass) {
    const double mean =
        std::accumulate(ratios.begin(), ratios.end(), 0.0) / static_cast<double>(ratios.size());
    EXPECT_LE(mean, kMeanGrowth) << "pass " << pass << ": the scenes hold " << mean
                                 << " times their heap after the wrap, on average over " << ratios.size()
                                 << " raids";
  }
  EXPECT_LE(laterPeak, firstPassPeak + firstPassPeak / 10)
      << "peak memory grew from " << firstPassPeak << " kB in the first pass to " << laterPeak << " kB";
  fs::remove_all(dir);
}

}  // namespace
