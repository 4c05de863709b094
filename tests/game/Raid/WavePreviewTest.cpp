// The next-wave preview over shipped raid levels: what it lists for an authored wave, a boss wave
// and a generated one, and when it shows itself.
#include <string>
#include <vector>

#include "Scripts/Raid/RaidManager.h"
#include "Scripts/Raid/WavePreview.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

// Runs the preview inside real levels from the content folder. A test sets the save record if it
// needs to, calls Start, and then compares two views of the same wave: the entries the preview
// holds (Listed) and the chips it has drawn (OnScreen).
class WavePreviewTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    db.AddRoot(std::string(HK_TEST_DATA_DIR) + "/../../content");
    db.AddRoot(HK_GENERATED_CONTENT_DIR);
    // Makes this database the current one for code that looks assets up globally. TearDown clears
    // it again, so no pointer to the fixture's member is left behind when the fixture is
    // destroyed.
    engine::AssetDatabase::SetCurrent(&db);
    engine.SetSceneLoader([this](const std::string& name) { return db.BuildScene(name); });
  }
  void TearDown() override {
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  engine::Template& Kind(const std::string& name) {
    return dynamic_cast<engine::Template&>(db.Load("templates/" + name));
  }
  // Plays a level's first frames: the raid has made its waves and started the countdown.
  void Start(const std::string& level) {
    engine.LoadSceneNow(level);
    // With fewer frames the raid may not yet have its waves, and the tests read both the wave list
    // and the countdown straight after Start.
    for (int i = 0; i < 3; ++i) engine.Frame();
    raid = engine::SceneManager::GetActiveScene().FindFirst<RaidManager>();
    preview = engine::SceneManager::GetActiveScene().FindFirst<WavePreview>();
    ASSERT_TRUE(raid && preview);
  }
  // What the entries on screen say: "name xN", a star for the boss.
  std::vector<std::string> OnScreen() const {
    // Reads each chip by child position: 0 is the icon, 1 the count text, 2 the boss star.
    // Reordering the chip's children breaks this helper.
    std::vector<std::string> out;
    engine::Transform& row = *preview->_entries;
    for (int i = 0; i < row.childCount(); ++i) {
      engine::Transform& chip = row.GetChild(i);
      // A chip queued for destruction can still hang in the row until it is really removed, so
      // counting it would mix the previous list into the current one.
      if (chip.gameObject().destroyQueued()) continue;
      const auto* icon = chip.GetChild(0).gameObject().GetComponent<engine::Image>();
      std::string line = icon && icon->sprite ? db.PathOf(icon->sprite.get()) : "?";
      line += " " + chip.GetChild(1).gameObject().GetComponent<engine::Text>()->text;
      if (chip.GetChild(2).gameObject().activeSelf()) line += " *";
      out.push_back(line);
    }
    return out;
  }
  // Puts entries into one line of text each, so a failed comparison prints readable names instead
  // of raw structs.
  static std::vector<std::string> Listed(const std::vector<WavePreview::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
      out.push_back(e.name + " x" + std::to_string(e.count) + (e.boss ? " *" : ""));
    return out;
  }

  engine::AssetDatabase db;
  RaidManager* raid = nullptr;
  WavePreview* preview = nullptr;
};

TEST_F(WavePreviewTest, AWaveIsListedKindByKindInTheOrderItComes) {
  // The two footman groups merge at the place of the first, 2 + 4 = 6, the brute group of 0 is
  // dropped, and only the boss gets a star.
  Wave wave(0.0f, {{&Kind("enemy_footman"), 2},
                   {&Kind("enemy_runner"), 3},
                   {&Kind("enemy_footman"), 4},
                   {&Kind("enemy_brute"), 0},
                   {&Kind("boss_1"), 1}});
  EXPECT_EQ(Listed(WavePreview::Describe(wave)),
            (std::vector<std::string>{"Footman x6", "Runner x3", "Crimson Warlord x1 *"}));
  EXPECT_TRUE(WavePreview::Describe(Wave{}).empty());
}

TEST_F(WavePreviewTest, TheCountdownShowsTheAuthoredFirstWave) {
  Start("Level 1");
  ASSERT_TRUE(raid->countingDown());
  EXPECT_TRUE(preview->_panel->activeInHierarchy());
  EXPECT_EQ(preview->shownWave(), 0);
  const std::vector<std::string> listed = Listed(preview->shown());
  EXPECT_EQ(listed, Listed(WavePreview::Describe(raid->_waves[0])));
  ASSERT_FALSE(listed.empty());
  // Each kind with its own icon (named as its template is) and its count.
  std::vector<std::string> expected;
  int total = 0;
  for (const auto& e : preview->shown()) {
    // Keeps what follows the last slash: templates/enemy_runner gives enemy_runner, so the icon
    // expected is sprites/icons/enemy_runner.
    const std::string kind = db.PathOf(e.kind);
    expected.push_back("sprites/icons/" + kind.substr(kind.rfind('/') + 1) + " x" + std::to_string(e.count));
    total += e.count;
  }
  EXPECT_EQ(OnScreen(), expected);
  EXPECT_EQ(preview->_title->text, "COMING: " + std::to_string(total) + " ENEMIES");

  // Once the wave is on the road the box goes; a tap on the indicators brings it back for a while.
  while (raid->countingDown()) engine.Frame();
  // One more frame, so that the preview has updated after the countdown ended, whichever of the
  // two ran first.
  engine.Frame();
  EXPECT_FALSE(preview->_panel->activeInHierarchy());
  engine::GameObject* tap = nullptr;
  for (auto& o : engine.activeScene().objects())
    if (o->name() == "WaveIndicatorButton") tap = o.get();
  ASSERT_TRUE(tap);
  ASSERT_TRUE(engine::Input::Tap(*tap));
  EXPECT_TRUE(preview->_panel->activeInHierarchy());
  // rfind with position 0 can match only at the start, so this is a prefix test. The title counts
  // waves from 1, while shownWave counts from 0.
  EXPECT_EQ(preview->_title->text.rfind("WAVE 1: ", 0), 0u) << preview->_title->text;
  EXPECT_EQ(Listed(preview->shown()), listed);
  engine.RunFor(preview->_tapShowSeconds + 0.1);
  EXPECT_FALSE(preview->_panel->activeInHierarchy());
}

TEST_F(WavePreviewTest, TheBossWaveIsMarked) {
  // The record has to be filled in before Start, because the raid makes its waves during the first
  // frames.
  auto& d = SaveLoadManager::Record();
  d.tutorLevelNumber = 2;
  d.levelNumber = 5;
  Start("Level 5");
  ASSERT_TRUE(raid->isBossLevel);
  // The boss comes in the last wave, so the test asks for that wave directly instead of playing
  // through the earlier ones.
  const int last = raid->wavesCount() - 1;
  preview->ShowWave(last, true);
  const std::vector<WavePreview::Entry>& shown = preview->shown();
  ASSERT_FALSE(shown.empty());
  int bosses = 0;
  for (const auto& e : shown) bosses += e.boss ? 1 : 0;
  EXPECT_EQ(bosses, 1);
  const std::vector<std::string> screen = OnScreen();
  int starred = 0;
  // The size check comes first because size() - 2 would wrap round on a shorter string.
  for (const std::string& s : screen)
    if (s.size() > 2 && s.compare(s.size() - 2, 2, " *") == 0) {
      ++starred;
      // Bosses share a single icon named boss, unlike ordinary enemies, whose icons carry their
      // template's name.
      EXPECT_EQ(s.rfind("sprites/icons/boss x", 0), 0u) << s;
    }
  EXPECT_EQ(starred, 1);
  EXPECT_NE(preview->_title->text.find("+ BOSS"), std::string::npos) << preview->_title->text;
}

TEST_F(WavePreviewTest, AGeneratedWaveIsListedLikeAnAuthoredOne) {
  auto& d = SaveLoadManager::Record();
  d.tutorLevelNumber = 2;
  d.levelNumber = 12;
  d.gameFinishedCount = 1;
  Start("Level 2");
  ASSERT_GE(raid->wavesCount(), 1);
  // Groups of one kind are merged in the preview, so the number of groups may differ from the
  // number of entries; the sum of the counts must not.
  int generatedTotal = 0;
  for (const EnemiesGroup& g : raid->_waves[0].enemiesGroups) generatedTotal += g.count;
  int shownTotal = 0;
  for (const auto& e : preview->shown()) {
    shownTotal += e.count;
    EXPECT_FALSE(e.boss);
  }
  EXPECT_GT(shownTotal, 0);
  EXPECT_EQ(shownTotal, generatedTotal);
  // One chip is drawn for each entry, with none left over from an earlier list.
  EXPECT_EQ(OnScreen().size(), preview->shown().size());
}

}  // namespace
