/*
 * Checks how a raid composes its waves, times their spawns and ends in one win or one loss. Tests
 * set the save record and the configs before raid.Build, because the waves are composed there;
 * frames then drive spawns, and the results are read from the raid manager, the indicators, the
 * caption, the UI counters and the recorded events. The save record is shared state that Build can
 * change, as the boss index shows, so tests that build several times install a new GameData each
 * time.
 */
#include <set>

#include "engine/core/Random.h"
#include "support/GameFixture.h"
#include "support/RaidScene.h"

namespace {

class RaidManagerTest : public GameFixture {
 protected:
  GameData& Record() { return SaveLoadManager::Record(); }
  int Alive() { return static_cast<int>(RaidScene::Enemies(engine).size()); }
  // Matches the result with its quotes as plain text, so it depends on the parameters being
  // written without spaces around the colon.
  int FinishEvents(const std::string& result) const {
    int n = 0;
    for (auto& e : events)
      if (e.name == "level_finish" && e.params.find("\"result\":\"" + result + "\"") != std::string::npos)
        ++n;
    return n;
  }

  RaidScene raid;
};

TEST_F(RaidManagerTest, TheBossWaveComesLastOnEveryFifthRegularLevel) {
  struct Case {
    int levelNumber, gameFinished;
    // A boss wave needs both a level number divisible by five and a regular level: 5 as a tutorial
    // has none. Rows with `gameFinished` above 0 get generated waves instead of the authored ones.
    bool tutorial, boss;
  } cases[] = {{5, 0, false, true},
               {10, 1, false, true},
               {4, 0, false, false},
               {5, 0, true, false},
               {6, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.levelNumber) + (c.tutorial ? " (tutorial)" : ""));
    SaveLoadManager::SetRecord(std::make_unique<GameData>());
    Record().levelNumber = c.levelNumber;
    Record().gameFinishedCount = c.gameFinished;
    Record().bossesNumbers = {3, 0, 1, 2, 4, 5};
    raid.Build(engine, {raid.WaveOf({2}), raid.WaveOf({1, 1})}, c.tutorial);
    const auto& waves = raid.raid->_waves;
    EXPECT_EQ(raid.raid->isBossLevel, c.boss);
    ASSERT_FALSE(waves.empty());
    const bool lastIsBoss = waves.back().enemiesGroups[0].enemy.get() == raid.bossTemplate.get() &&
                            waves.back().enemiesGroups.size() == 1;
    // Not asserted as false on the other rows, because a generated wave may hold the boss template
    // too.
    if (c.boss) {
      EXPECT_TRUE(lastIsBoss);
      // Boss number 3 is the fourth authored boss wave, of four bosses.
      EXPECT_EQ(waves.back().EnemiesCount(), 4);
    }
    // Two authored waves, plus the boss wave on a boss level, make 3. Generated waves vary in
    // number, so they are left out of this check.
    if (c.gameFinished == 0) {
      EXPECT_EQ(waves.size(), c.boss ? 3u : 2u) << "the authored waves are kept";
    }
    EXPECT_EQ(raid.indicators->childCount(), static_cast<int>(waves.size())) << "one indicator per wave";
    // Must stop the case on a mismatch, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(raid.raid->enemiesInWavesCount().size(), waves.size());
    for (size_t i = 0; i < waves.size(); ++i)
      EXPECT_EQ(raid.raid->enemiesInWavesCount()[i], waves[i].EnemiesCount());
  }
}

TEST_F(RaidManagerTest, TheBossIndexWrapsBeforeTheBossIsPicked) {
  Record().levelNumber = 5;
  // One past the last of the six entries. Reading it before wrapping would go beyond the list;
  // wrapped to 0, it picks entry 0, which is 2.
  Record().currentBossIndex = 6;
  Record().bossesNumbers = {2, 0, 1, 3, 4, 5};
  raid.Build(engine, {raid.WaveOf({1})});
  EXPECT_EQ(Record().currentBossIndex, 0);
  EXPECT_EQ(raid.raid->_waves.back().EnemiesCount(), 3) << "boss number 2, the third boss wave";
}

TEST_F(RaidManagerTest, GeneratedWavesFollowTheDrawTable) {
  // Per number of groups, the totals a wave of 7 to 12 drawn enemies can hold.
  const std::set<int> allowed[4] = {{}, {7, 8, 9, 10, 11, 12}, {8, 10, 12}, {9, 12}};
  // Both sets collect over all 60 runs and are compared for equality at the end, so each possible
  // count has to turn up at least once, not just stay in range.
  std::set<size_t> waveCounts;
  std::set<size_t> groupCounts;
  for (int run = 0; run < 60; ++run) {
    SaveLoadManager::SetRecord(std::make_unique<GameData>());
    // Not divisible by five, so no boss wave is appended that would break the table.
    Record().levelNumber = 12;
    Record().gameFinishedCount = 1;
    // The authored wave of one enemy is in none of the allowed totals, so the test also fails if
    // it is kept.
    raid.Build(engine, {raid.WaveOf({1})});
    const auto& waves = raid.raid->_waves;
    waveCounts.insert(waves.size());
    for (const Wave& w : waves) {
      const size_t g = w.enemiesGroups.size();
      groupCounts.insert(g);
      // These two bounds guard the index into `allowed`, which has four entries.
      ASSERT_GE(g, 1u);
      ASSERT_LE(g, 3u);
      // The totals match a draw shared out and rounded up: 7 over two groups is 4 each, 8 in all;
      // 10 over three groups is 4 each, 12 in all.
      EXPECT_EQ(allowed[g].count(w.EnemiesCount()), 1u)
          << w.EnemiesCount() << " enemies in " << g << " groups";
      for (const EnemiesGroup& group : w.enemiesGroups) {
        EXPECT_EQ(group.count, w.enemiesGroups[0].count) << "every group gets the same share";
        EXPECT_TRUE(group.enemy.get() == raid.enemyTemplate.get() ||
                    group.enemy.get() == raid.bossTemplate.get());
      }
      EXPECT_FLOAT_EQ(w.delay, raid.wavesConfig->delayBetweenWaves);
    }
  }
  EXPECT_EQ(waveCounts, (std::set<size_t>{2, 3, 4, 5}));
  EXPECT_EQ(groupCounts, (std::set<size_t>{1, 2, 3}));
}

TEST_F(RaidManagerTest, TheSameSeedGeneratesTheSameWaves) {
  auto draw = [this] {
    // Seeded before the record and the build, so both runs take their random numbers from the same
    // starting point.
    engine::Random::Global().InitState(99);
    SaveLoadManager::SetRecord(std::make_unique<GameData>());
    Record().gameFinishedCount = 2;
    raid.Build(engine, {raid.WaveOf({1})});
    std::vector<int> shape;
    for (const Wave& w : raid.raid->_waves) {
      // Marks the start of a wave, so the same groups split differently over waves do not compare
      // equal. A group of 4 ordinary enemies becomes 40, and one of 4 bosses 41.
      shape.push_back(-1);
      for (const EnemiesGroup& g : w.enemiesGroups)
        shape.push_back(g.count * 10 + (g.enemy.get() == raid.bossTemplate.get() ? 1 : 0));
    }
    return shape;
  };
  EXPECT_EQ(draw(), draw());
}

TEST_F(RaidManagerTest, TheFirstTutorialLevelWaitsForItsScript) {
  raid.Build(engine, {raid.WaveOf({1})}, true, true);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "level_start") << "tutorial levels report their start too";
  // Five times the one-second countdown, so waves that started by themselves would have shown up.
  engine.RunFor(5.0);
  EXPECT_EQ(Alive(), 0);
  EXPECT_EQ(raid.caption->text, WavesProgressView::kCaption);
  raid.raid->StartWaves();
  engine.RunFor(1.05);
  EXPECT_EQ(Alive(), 1);
}

TEST_F(RaidManagerTest, SpawningKeepsOneCadenceAndAnEmptyGroupAddsOnePause) {
  raid.Build(engine, {raid.WaveOf({2, 0, 1})});
  std::vector<int> spawnFrames;
  int seen = 0;
  for (int f = 0; f < 60 * 5; ++f) {
    engine.Frame();
    const int n = Alive();
    // Notes the frame in which each enemy first appears; two in one frame would note it twice.
    // This relies on no enemy being removed during the five seconds, as a falling count would hide
    // later spawns.
    for (; seen < n; ++seen) spawnFrames.push_back(f);
  }
  ASSERT_EQ(spawnFrames.size(), 3u);
  // 0.8 s between the two of the first group, then two pauses: the empty group's and the
  // one before the last group.
  EXPECT_NEAR((spawnFrames[1] - spawnFrames[0]) / 60.0, 0.8, 0.02);
  // Two pauses of 0.8 s, or 96 frames; without the empty group it would be 48.
  EXPECT_NEAR((spawnFrames[2] - spawnFrames[1]) / 60.0, 1.6, 0.02);
}

TEST_F(RaidManagerTest, KillingAllWaitsForEachWaveAndShowsNoCountdownAfterTheLast) {
  raid.enemyConfig->movementSpeed = 1.0f;  // nobody reaches the castle in this test
  raid.Build(engine, {raid.WaveOf({2}), raid.WaveOf({1})});
  EXPECT_EQ(raid.caption->text, "NEXT WAVE IN 1 SEC");
  EXPECT_EQ(raid.Look(0), "pending");
  engine.RunFor(1.05);
  EXPECT_EQ(raid.caption->text, WavesProgressView::kCaption);
  EXPECT_EQ(raid.Look(0), "current");
  // The second enemy follows the first by 0.8 s, so both are out by now.
  engine.RunFor(1.0);
  EXPECT_EQ(Alive(), 2);
  engine.RunFor(3.0);
  EXPECT_EQ(raid.caption->text, WavesProgressView::kCaption) << "no countdown while the wave stands";
  RaidScene::KillAll(engine);
  // The removals take effect on the raid during this frame, so the indicator and the caption are
  // read after it.
  engine.Frame();
  EXPECT_EQ(raid.Look(0), "complete");
  EXPECT_EQ(raid.caption->text, "NEXT WAVE IN 1 SEC");
  engine.RunFor(1.1);
  EXPECT_EQ(raid.Look(1), "current");
  ASSERT_EQ(Alive(), 1);
  RaidScene::KillAll(engine);
  // Outlasts a one-second countdown, so one started by mistake after the last wave would be over
  // or visible by now.
  engine.RunFor(3.0);
  EXPECT_EQ(raid.Look(1), "complete");
  EXPECT_EQ(raid.ui->winShown(), 1);
  EXPECT_TRUE(raid.gm->isLevelWin);
  EXPECT_EQ(raid.caption->text, WavesProgressView::kCaption) << "no countdown after the last wave";
  EXPECT_EQ(FinishEvents("win"), 1);
  EXPECT_EQ(Record().levelNumber, 2);
}

TEST_F(RaidManagerTest, LastOneCountsDownWhileTheWaveStillWalks) {
  raid.wavesConfig->wavesInitType = WavesInitType::LastOne;
  raid.Build(engine, {raid.WaveOf({2}), raid.WaveOf({1})});
  // Spawns fall at about 1.0 s and 1.8 s, so at 1.9 s the next countdown has only just begun.
  engine.RunFor(1.05 + 0.85);  // the countdown and the wave's two spawns
  EXPECT_EQ(Alive(), 2);
  EXPECT_EQ(raid.caption->text, "NEXT WAVE IN 1 SEC") << "the next countdown runs while wave 1 walks";
  EXPECT_EQ(raid.Look(0), "pending") << "this mode never marks a wave current";
  engine.RunFor(1.1);
  EXPECT_EQ(Alive(), 3);
  // Both waves are cleared in one go, which must complete both indicators and still win once.
  RaidScene::KillAll(engine);
  engine.Frame();
  EXPECT_EQ(raid.ui->winShown(), 1);
  EXPECT_EQ(raid.Look(0), "complete");
  EXPECT_EQ(raid.Look(1), "complete");
}

TEST_F(RaidManagerTest, LastOneWinsOnlyWhenEveryWaveIsGone) {
  raid.wavesConfig->wavesInitType = WavesInitType::LastOne;
  raid.Build(engine, {raid.WaveOf({1}), raid.WaveOf({1})});
  engine.RunFor(1.1);
  // No enemy is alive at this point, yet a wave is still to come, so an empty road alone must not
  // count as a win.
  RaidScene::KillAll(engine);  // wave 1 cleared before wave 2 has spawned
  engine.Frame();
  EXPECT_EQ(raid.ui->winShown(), 0);
  EXPECT_EQ(raid.Look(0), "complete");
  engine.RunFor(1.1);
  RaidScene::KillAll(engine);
  engine.Frame();
  EXPECT_EQ(raid.ui->winShown(), 1);
}

TEST_F(RaidManagerTest, ExplosionsAtTheCastleLoseTheLevelOnce) {
  // Castle of level 1 at 100; five explosions of 20 lose it on the fifth; the sixth lowers
  // the count but shows no second loss, and clearing the waves then wins nothing.
  raid.enemyConfig->startDamage = 20;
  raid.Build(engine, {raid.WaveOf({6})});
  EXPECT_EQ(raid.castle->hp(), 100);
  EXPECT_FLOAT_EQ(raid.castleBar->startHp, 100.0f);
  std::vector<int> hpWhenLost;
  for (int f = 0; f < 60 * 15 && raid.castle->hp() > -20; ++f) {
    engine.Frame();
    // Keeps the castle's hit points from the first frame in which the loss shows: 100 - 5 * 20 =
    // 0.
    if (raid.ui->loseShown() == 1 && hpWhenLost.empty()) hpWhenLost.push_back(raid.castle->hp());
  }
  // Time for the last removal to be handled, so a late win or second loss would be counted below.
  engine.RunFor(1.0);
  EXPECT_EQ(raid.castle->hp(), -20);
  ASSERT_EQ(hpWhenLost.size(), 1u);
  EXPECT_EQ(hpWhenLost[0], 0) << "lost on the fifth explosion";
  EXPECT_EQ(raid.ui->loseShown(), 1);
  EXPECT_EQ(raid.ui->winShown(), 0) << "the last removal does not win a lost level";
  EXPECT_TRUE(raid.lose->gameObject().activeSelf());
  EXPECT_EQ(FinishEvents("lose"), 1);
  EXPECT_EQ(FinishEvents("win"), 0);
  EXPECT_EQ(Alive(), 0);
  // The bar stops at empty although the hit points are at -20.
  EXPECT_FLOAT_EQ(raid.castleBarFill->fillAmount, 0.0f);
  EXPECT_EQ(Record().levelNumber, 1) << "a loss leaves the record alone";
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

}  // namespace
