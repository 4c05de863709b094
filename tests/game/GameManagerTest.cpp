/*
 * Drives the game manager through small scenes built in code: choosing the next level, reshuffling
 * bosses, ending a raid, saving on pause and quit, looking up references and initialising resource
 * points. Most tests call Build, which wires a scene, makes it active and runs one frame, and then
 * act on the objects it leaves in the fixture's pointers. The tests about resource points and the
 * registrator assemble scenes of their own. Outcomes are read from the shared save record, from
 * the collected events and errors, and from whether a save file exists. Starting a raid already
 * sends an event, so tests that count events clear that one first.
 */
#include <algorithm>
#include <fstream>

#include "Scripts/Configs/CharacterConfig.h"
#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Configs/ResourceConfig.h"
#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterAnimatorController.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/Raid/RaidUIManager.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "Scripts/UI/WorldCanvas.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/VirtualJoystick.h"
#include "support/FaultSwitch.h"
#include "support/GameFixture.h"

namespace {

/// A raid-like scene built in code: game manager, registrator, character, UI, raid pieces.
class GameManagerTest : public GameFixture {
 protected:
  // Wires the whole scene before SetActiveScene, because the start of a raid already uses it: when
  // Build returns, a raid has sent its start event and put the panel in its raid look. With raid
  // false, raidManager and raidUi are not assigned, so tests that pass it must not use them. A
  // second call in the same test replaces the configs and points the other pointers at the new
  // scene.
  void Build(const std::string& sceneName, bool raid = true) {
    levels = std::make_unique<LevelsConfig>();
    levels->lobby = "Lobby";
    levels->tutorLevels = {"Tutor 1"};
    // Entry i - 1 holds "Level i". The wrap-around rows of LevelChoiceTable count on exactly ten
    // entries, and on the single tutorial above.
    for (int i = 1; i <= 10; ++i) levels->levels.push_back("Level " + std::to_string(i));
    auto scene = std::make_unique<engine::Scene>(sceneName);
    scene->SetLoading(true);
    auto& gmObj = scene->CreateObject("GameManager");
    gm = &gmObj.AddComponent<GameManager>();
    gm->levelsConfig.Reset(levels.get());
    auto& chObj = scene->CreateObject("Character");
    character = &chObj.AddComponent<Character>();
    characterConfig = std::make_unique<CharacterConfig>();
    character->_characterConfig.Reset(characterConfig.get());
    character->_navigationAgent.Reset(&chObj.AddComponent<engine::NavMeshAgent>());
    character->_attackFx.Reset(&chObj.AddComponent<engine::ParticleSystem>());
    auto& controller = chObj.AddComponent<CharacterAnimatorController>();
    animator = &chObj.AddComponent<engine::Animator>();
    controller._animator.Reset(animator);
    // The three fields receive three separate objects under the character, although all of them
    // are named "Tool".
    for (auto* tool : {&controller._axe, &controller._pickAxe, &controller._sickle})
      tool->Reset(&scene->CreateObject("Tool", &chObj.transform()));
    character->_animatorController.Reset(&controller);
    auto& uiObj = scene->CreateObject("UI");
    ui = &uiObj.AddComponent<GlobalUIManager>();
    joystick = &scene->CreateObject("Joystick", &uiObj.transform()).AddComponent<engine::VirtualJoystick>();
    ui->virtualJoystick.Reset(joystick);
    panel = &scene->CreateObject("Panel", &uiObj.transform()).AddComponent<ResourcesPanel>();
    ui->resourcesPanel.Reset(panel);
    auto& reg = scene->CreateObject("Refs").AddComponent<ReferencesRegistrator>();
    // RegistryLookups relies on this list: the character linked here must come before one added
    // later, and without a raid there must be no RaidManager to find.
    reg._links = {ui, character};
    if (raid) {
      raidManager = &scene->CreateObject("Raid").AddComponent<RaidManager>();
      raidUi = &scene->CreateObject("RaidUI").AddComponent<RaidUIManager>();
      reg._links.emplace_back(raidManager);
      reg._links.emplace_back(raidUi);
    }
    engine.SetActiveScene(std::move(scene));
    engine.Frame();
  }

  /// The raid's start has sent "level_start" and nothing else; forgets it.
  void ExpectOnlyTheStartEvent() {
    // A failed ASSERT leaves this helper but not the test that called it, and events then stays
    // uncleared.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "level_start");
    events.clear();
  }

  // The configs are owned here because the components are handed plain pointers to them.
  std::unique_ptr<LevelsConfig> levels;
  std::unique_ptr<CharacterConfig> characterConfig;
  GameManager* gm = nullptr;
  Character* character = nullptr;
  engine::Animator* animator = nullptr;
  engine::VirtualJoystick* joystick = nullptr;
  GlobalUIManager* ui = nullptr;
  ResourcesPanel* panel = nullptr;
  RaidManager* raidManager = nullptr;
  RaidUIManager* raidUi = nullptr;
};

// A row gives the tutorial number, level number and finished count, then the expected scene, the
// count afterwards and whether the boss order changed. With one tutorial on the list, tutorial
// number 2 means that the tutorials are done. The other rows follow from ten levels: level 21
// gives entry (21 - 1) % 10 = 0, "Level 1", and count (21 - 1) / 10 = 2. A reshuffle is expected
// where the count rises, not where it is corrected downwards.
TEST_F(GameManagerTest, LevelChoiceTable) {
  Build("Level 1");
  struct Case {
    int tutor, level, finished;
    std::string scene;
    int finishedAfter;
    bool reshuffled;
  } cases[] = {
      {1, 5, 0, "Tutor 1", 0, false},  // tutorials first
      {2, 1, 0, "Level 1", 0, false},
      {2, 10, 0, "Level 10", 0, false},  // entry 9, no reshuffle
      {2, 11, 0, "Level 1", 1, true},    // wraps once
      {2, 20, 1, "Level 10", 1, false},  // still the second pass
      {2, 21, 1, "Level 1", 2, true},    // third pass
      {2, 30, 0, "Level 10", 2, true},   // far ahead: one reshuffle, count caught up
      // The finished count ahead of the level number: recomputed from the level number.
      {2, 5, 3, "Level 5", 0, false},
      {2, 10, 1, "Level 10", 0, false},
      {2, 11, 2, "Level 1", 1, false},
  };
  for (auto& c : cases) {
    auto& d = SaveLoadManager::Record();
    // Every row starts from a default record, so neither the count nor the boss order of the row
    // before leaks in.
    d = GameData{};
    d.tutorLevelNumber = c.tutor;
    d.levelNumber = c.level;
    d.gameFinishedCount = c.finished;
    EXPECT_EQ(gm->ChooseNextLevel(), c.scene) << c.level;
    EXPECT_EQ(d.gameFinishedCount, c.finishedAfter) << c.level;
    // The row began with the default boss order, so a difference from it means that a reshuffle
    // took place.
    EXPECT_EQ(d.bossesNumbers != GameData{}.bossesNumbers, c.reshuffled) << c.level;
  }
}

// Runs 300 seeds so that many random orders are seen. Value i must not end at position i, so {1,
// 0, 3, 2, 5, 4} would pass and {0, 2, 1, 4, 5, 3} would fail at position 0. Comparing the sorted
// copy with the start values shows that no entry was lost or doubled.
TEST_F(GameManagerTest, ReshuffleNeverLeavesAnEntryInPlace) {
  for (uint64_t seed = 0; seed < 300; ++seed) {
    engine.random().InitState(seed);
    std::vector<int> order{0, 1, 2, 3, 4, 5};
    GameManager::ReshuffleBosses(order);
    for (int i = 0; i < 6; ++i) EXPECT_NE(order[static_cast<size_t>(i)], i) << "seed " << seed;
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  }
  // With no entry, or a single one, there is nothing to swap with, so the calls must simply return
  // and leave the list as it was.
  std::vector<int> empty, one{7};
  GameManager::ReshuffleBosses(empty);
  GameManager::ReshuffleBosses(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(GameManagerTest, WinActsOnceAndUpdatesTheRecord) {
  Build("Level 5");
  ExpectOnlyTheStartEvent();
  // This raid is marked as a boss level here and by the second argument of Win; the expected
  // result is a boss index of 1 and a win screen told about the boss.
  raidManager->isBossLevel = true;
  auto& d = SaveLoadManager::Record();
  d.tutorLevelNumber = 2;
  d.levelNumber = 5;
  // Progress left from the raid, seeded so that its removal can be seen: a win empties both lists
  // and turns the point number from 1 into -10.
  d.resourcesPointsPositions = {{1, 2, 3}};
  d.resourcesPointHitsTaken = {2};
  d.lastRandomResourcePointNumber = 1;
  // Set to running so that the check further down proves the win stopped the character, and not
  // that it never ran.
  animator->SetBool("isRunning", true);
  gm->Win(false, true);
  // The first call decides the raid. If this repeat counted, the level number would reach 7 and
  // the win screen would be shown twice; if the Lose after it counted, there would be a lose
  // screen and a second event.
  gm->Win(false, true);
  gm->Lose();
  EXPECT_TRUE(gm->isLevelWin);
  EXPECT_FALSE(gm->isLevelLose);
  EXPECT_EQ(d.levelNumber, 6);
  EXPECT_EQ(d.tutorLevelNumber, 2);
  EXPECT_EQ(d.currentBossIndex, 1);
  EXPECT_TRUE(d.resourcesPointsPositions.empty());
  EXPECT_TRUE(d.resourcesPointHitsTaken.empty());
  EXPECT_EQ(d.lastRandomResourcePointNumber, -10);
  EXPECT_FALSE(character->canMove);
  EXPECT_FALSE(animator->GetBool("isRunning"));  // stopped
  EXPECT_FALSE(joystick->gameObject().activeSelf());
  EXPECT_EQ(raidUi->winShown(), 1);
  EXPECT_TRUE(raidUi->lastWinWasBoss());
  EXPECT_EQ(raidUi->loseShown(), 0);
  EXPECT_FALSE(panel->raidLook());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "level_finish");
  // Sent before the record changes: the number of the level just played (5 + 2 - 1).
  EXPECT_EQ(events[0].params.rfind("{\"level_number\":\"6\",\"result\":\"win\",\"time\":", 0), 0u)
      << events[0].params;
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

// The level number stays at 1, so the real levels still begin with the first one. The tutorial
// number becomes 2, which is past the single tutorial in the list, and from there ChooseNextLevel
// moves on to the levels.
TEST_F(GameManagerTest, TutorialWinRaisesOnlyTheTutorialCounter) {
  Build("Tutor 1");
  gm->Win(true, false);
  EXPECT_EQ(SaveLoadManager::Record().tutorLevelNumber, 2);
  EXPECT_EQ(SaveLoadManager::Record().levelNumber, 1);
  EXPECT_EQ(SaveLoadManager::Record().currentBossIndex, 0);
}

TEST_F(GameManagerTest, LoseActsOnceSavesNothingAndBlocksWin) {
  Build("Level 1");
  ExpectOnlyTheStartEvent();
  EXPECT_TRUE(panel->raidLook());
  gm->Lose();
  gm->Lose();
  // A win after the loss must be ignored; otherwise the level number would become 2 and a save
  // file would appear.
  gm->Win(false, false);
  EXPECT_TRUE(gm->isLevelLose);
  EXPECT_FALSE(gm->isLevelWin);
  EXPECT_EQ(raidUi->loseShown(), 1);
  EXPECT_EQ(raidUi->winShown(), 0);
  // Two calls to Lose and one to Win leave a single event, the one from the first loss.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].params.find("\"result\":\"lose\""), std::string::npos);
  EXPECT_EQ(SaveLoadManager::Record().levelNumber, 1);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(GameManagerTest, PauseAndQuitSaveOnlyInTheLobby) {
  Build("Level 1");
  // Neither the pause nor the resume may write a file during a raid.
  engine.NotifyPause(true);
  engine.NotifyPause(false);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  Build("Lobby", false);
  // A resume alone must not save, even in the lobby; the file may appear with the pause that
  // follows.
  engine.NotifyPause(false);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  engine.NotifyPause(true);
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
  // The file from the pause is removed first, so the one found after Shutdown must have been
  // written by quitting.
  std::filesystem::remove(SavePath());
  engine.Shutdown();
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(GameManagerTest, RegistryLookups) {
  Build("Lobby", false);
  // Added while the scene is already running, so this one is registered after the character that
  // the registrator linked.
  Character* second = &engine.activeScene().CreateObject("C2").AddComponent<Character>();
  gm->AddReference(second);
  // The single lookup returns the first registered object of the class and the list keeps the
  // order of registration. For a class with no entry the list is empty and the single lookup gives
  // null.
  EXPECT_EQ(gm->GetReference<Character>(), character);
  EXPECT_EQ(gm->GetReferences<Character>(), (std::vector<Character*>{character, second}));
  EXPECT_TRUE(gm->GetReferences<RaidManager>().empty());
  EXPECT_EQ(gm->GetReference<RaidManager>(), nullptr);
}

TEST_F(GameManagerTest, CastleLevelUpRaisesTheEventWithoutSaving) {
  Build("Lobby", false);
  int raised = 0;
  gm->castleLevelUpEvent.AddListener([&] {
    ++raised;
    // Checked inside the listener: the castle level must already be raised when the event goes
    // out, because listeners read the new value from the record.
    EXPECT_EQ(SaveLoadManager::Record().castleLevel, 2);
  });
  // A count other than zero, so that the reset to 0 by the level-up is visible.
  SaveLoadManager::Record().castleUpgradesCount = 4;
  gm->CastleLevelUp();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(SaveLoadManager::Record().castleUpgradesCount, 0);
  // No file appears although this is the lobby, where a pause or quit does save; the level-up
  // changes the record in memory.
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(GameManagerTest, ResourcePointsAreInitialisedByTypeGroup) {
  levels = std::make_unique<LevelsConfig>();
  // Level number 1 with a level per game level: raw level 1 is odd, so within each type group
  // the points with a ratio up to 0.5 get level 0 and the others level 1.
  auto config = std::make_unique<ResourceConfig>();
  config->levelsForLevelUp = 1;
  config->maxLevel = 5;
  config->partsHp = 10;
  engine::Material look0, look1;
  auto scene = std::make_unique<engine::Scene>("Lobby");
  scene->SetLoading(true);
  scene->CreateObject("GM").AddComponent<GameManager>();
  auto& reg = scene->CreateObject("Refs").AddComponent<ReferencesRegistrator>();
  std::vector<ResourcePoint*> pts;
  // The types are mixed on purpose. The ratio is a point's place within its own type, so the
  // stones at indices 0, 2, 4 and 5 get 1/4, 2/4, 3/4 and 4/4 whatever stands between them.
  for (ResourceType t : {ResourceType::Stone, ResourceType::Wood, ResourceType::Stone, ResourceType::Gold,
                         ResourceType::Stone, ResourceType::Stone}) {
    auto& go = scene->CreateObject("P");
    auto* p = &go.AddComponent<ResourcePoint>();
    p->_resourceType = t;
    p->_config.Reset(config.get());
    p->_view.Reset(&scene->CreateObject("View", &go.transform()));
    p->_parts.emplace_back(&scene->CreateObject("Part", &p->_view->transform()));
    // Two materials are the least this test can use: the level is taken modulo their number, so
    // with a single one all points would come out at level 0.
    p->_materialsForLevels = {&look0, &look1};
    pts.push_back(p);
    // The manager initialises the points it finds in its registry, so a point missing from the
    // links would keep its parts without hit points.
    reg._links.emplace_back(p);
  }
  engine.SetActiveScene(std::move(scene));
  engine.Frame();
  // Raw level 1 halved is 0 rounded down and 1 rounded up; the first half of the group rounds down
  // and the second half up.
  const int stoneLevels[] = {0, 0, 1, 1};  // ratios 0.25, 0.5, 0.75, 1
  const size_t stones[] = {0, 2, 4, 5};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pts[stones[i]]->level(), stoneLevels[i]) << i;
  EXPECT_EQ(pts[1]->level(), 1);           // the only wood point: ratio 1
  EXPECT_TRUE(pts[3]->partsHp().empty());  // gold is never initialised
  EXPECT_EQ(pts[0]->partsHp(), std::vector<int>{10});
}

TEST_F(GameManagerTest, ALostRaidLeavesItsPointsWholeForTheRetryAndTheOthersAsTheyWere) {
  auto config = std::make_unique<ResourceConfig>();
  config->levelsForLevelUp = 1;
  config->partsHp = 10;
  engine::Material look;
  // Another scene's point, broken, and this raid's point, found broken from the last attempt.
  SaveLoadManager::Record().resourcesPointsPositions = {engine::Vector3{50, 0, 50}, engine::Vector3{3, 0, 4}};
  // Runs parallel to the positions above: the second 1 belongs to the point at (3, 0, 4).
  SaveLoadManager::Record().resourcesPointHitsTaken = {1, 1};
  auto scene = std::make_unique<engine::Scene>("Level 1");
  scene->SetLoading(true);
  auto* manager = &scene->CreateObject("GM").AddComponent<GameManager>();
  auto levelsConfig = std::make_unique<LevelsConfig>();
  levelsConfig->lobby = "Lobby";
  manager->levelsConfig.Reset(levelsConfig.get());
  auto& reg = scene->CreateObject("Refs").AddComponent<ReferencesRegistrator>();
  auto& go = scene->CreateObject("Stone");
  // Must equal the recorded position exactly, since that is how the point finds its entry.
  go.transform().SetPosition({3, 0, 4});
  auto* point = &go.AddComponent<ResourcePoint>();
  point->_resourceType = ResourceType::Stone;
  point->_saveProgress = true;
  point->_config.Reset(config.get());
  point->_collider.Reset(&go.AddComponent<engine::SphereCollider>());
  point->_view.Reset(&scene->CreateObject("View", &go.transform()));
  // With a single part, one recorded hit already means that the whole point is broken.
  point->_parts.emplace_back(&scene->CreateObject("Part", &point->_view->transform()));
  point->_materialsForLevels = {&look};
  reg._links.emplace_back(point);
  engine.SetActiveScene(std::move(scene));
  engine.Frame();
  ASSERT_EQ(point->hitsTaken(), 1) << "loaded broken";

  // Leaving without a win sets the entry of this raid's own point back to 0, so {1, 1} becomes {1,
  // 0}; the entry of the point that is not in this scene stays broken.
  manager->LoadLobby(false);
  EXPECT_EQ(SaveLoadManager::Record().resourcesPointHitsTaken, (std::vector<int>{1, 0}));
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << "the loss still saves nothing";
}

// Collecting by class registers every component of the named classes in scene order after
// the linked ones, inactive ones too; a class name that does not exist, or finds nothing, is
// an error that names the field instead of a silently missing reference.
TEST_F(GameManagerTest, TheRegistratorCollectsByClassAndNamesWhatItCannotFind) {
  GuardLogs guardLogs;  // an unknown class name is thrown in Awake and logged by the guard
  auto scene = std::make_unique<engine::Scene>("Lobby");
  scene->SetLoading(true);
  auto* manager = &scene->CreateObject("GM").AddComponent<GameManager>();
  auto& reg = scene->CreateObject("Refs").AddComponent<ReferencesRegistrator>();
  auto* linked = &scene->CreateObject("Ui").AddComponent<GlobalUIManager>();
  reg._links = {linked};
  // Both classes exist, but this scene holds no Character, which must be reported as one error
  // while the canvases are still collected.
  reg._collect = {"WorldCanvas", "Character"};
  std::vector<WorldCanvas*> canvases;
  for (int i = 0; i < 3; ++i) canvases.push_back(&scene->CreateObject("W").AddComponent<WorldCanvas>());
  // The middle canvas is switched off to show that inactive objects are collected and keep their
  // place in the order.
  canvases[1]->gameObject().SetActive(false);
  engine.SetActiveScene(std::move(scene));
  // No frame has been run: links and collected objects are registered as soon as the scene becomes
  // active.
  EXPECT_EQ(manager->GetReference<GlobalUIManager>(), linked);
  EXPECT_EQ(manager->GetReferences<WorldCanvas>(), canvases);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "ReferencesRegistrator field '_collect': no Character in scene \"Lobby\"");

  errors.clear();
  auto other = std::make_unique<engine::Scene>("Level 1");
  other->SetLoading(true);
  other->CreateObject("GM").AddComponent<GameManager>();
  // Misspelled on purpose, so that no class of that name exists; this is a different error from a
  // known class without any object.
  other->CreateObject("Refs").AddComponent<ReferencesRegistrator>()._collect = {"ResourcePiont"};
  engine.SetActiveScene(std::move(other));
  ASSERT_EQ(errors.size(), 1u);
  // Looks for the text inside the entry instead of comparing it whole, because the exception
  // reaches the log through the guard.
  EXPECT_NE(errors[0].find("ReferencesRegistrator field '_collect': no class named \"ResourcePiont\""),
            std::string::npos)
      << errors[0];
}

}  // namespace
