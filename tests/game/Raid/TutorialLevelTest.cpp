/*
 * Runs the tutorial guide against a small hand-built raid and checks how carried wood, the tower
 * and its need-more sign steer it. Build creates the scene, wires the guide's references and plays
 * one frame. Each test then changes the wood, the tower or the character directly and plays
 * another frame, because the guide's markers, hint and arrow are checked after it has updated. The
 * tower costs 5 wood throughout, so the amounts used in the tests are chosen around that number.
 */
#include "Scripts/Configs/TowerArcherConfig.h"
#include "Scripts/Raid/TutorialLevel.h"
#include "engine/render/SpriteRenderer.h"
#include "support/GameFixture.h"
#include "support/RaidScene.h"

namespace {

using engine::GameObject;
using engine::Vector3;

/// The first tutorial raid with its guide: a tree marker at (10, 0, 0), the tower at (-10, 0, 0)
/// with its collider and need-more sign, the character at the origin carrying wood, and the guide
/// arrow authored under the character 2 up.
class TutorialLevelTest : public GameFixture {
 protected:
  // Makes a new raid on each call and points the fixture's raw pointers at its objects, so
  // pointers kept from an earlier call must not be used. It returns after one frame, with the
  // guide already having reacted to woodCarried.
  void Build(int woodCarried, float fps = 60.0f) {
    // The step is fixed before the frame is played, so one Frame call covers exactly 1/fps seconds
    // and the arrow's trailing can be computed in advance.
    engine.SetDeltaTime(1.0f / fps);
    towerConfig->cost = 5;
    raid.Build(engine, {raid.WaveOf({1})}, true, true, false);
    engine::Scene& s = engine.activeScene();
    auto& woodObj = s.CreateObject("Wood", &raid.carried->transform());
    wood = &woodObj.AddComponent<CharacterResource>();
    wood->_resourceType = ResourceType::Wood;
    raid.carried->_characterResources.emplace_back(wood);
    // The argument is a change, not a new total: the count starts empty here, and a later call
    // with 3 after Build(2) gives 5.
    wood->ChangeResourceCount(woodCarried);

    character = &s.CreateObject("Character");
    auto& treeMarker = s.CreateObject("TreeMarker");
    treeMarker.transform().SetPosition({10, 3, 0});
    tower = &s.CreateObject("Tower");
    tower->transform().SetPosition({-10, 0, 0});
    // An inactive tower object means it has not been built. The tests switch it on and off
    // themselves to play building and spending.
    tower->SetActive(false);
    auto& towerBase = s.CreateObject("TowerBase");
    auto& needMore = s.CreateObject("NeedMore", &towerBase.transform());
    needMore.SetActive(false);
    helpArrow = &s.CreateObject("HelpArrow", &character->transform());
    // This local position becomes the arrow's offset from the character, which the guide keeps
    // after it takes the arrow out from under its parent.
    helpArrow->transform().SetLocalPosition({0, 2, 0});
    auto& view = s.CreateObject("View", &helpArrow->transform());

    auto& tut = s.CreateObject("Tutorial").AddComponent<TutorialLevel>();
    tut._towerConfig.Reset(towerConfig.get());
    tut._tower.Reset(tower);
    tut._towerCollider.Reset(&towerBase.AddComponent<engine::SphereCollider>());
    tut._needMoreImage.Reset(&needMore);
    tut._raidManager.Reset(raid.raid);
    tut._character.Reset(character);
    tut._arrowTree.Reset(&treeMarker.AddComponent<engine::SpriteRenderer>());
    tut._arrowTower.Reset(&tower->AddComponent<engine::SpriteRenderer>());
    tut._helpArrow.Reset(helpArrow);
    tut._helpArrowView.Reset(&view);
    tutorial = &tut;
    engine.Frame();
  }
  bool TreeMarker() { return tutorial->_arrowTree->enabled(); }
  bool TowerMarker() { return tutorial->_arrowTower->enabled(); }
  // The wave start shows as the raid manager's InitWaves routine running. It is looked up by name,
  // so this string must match the name the routine is started under.
  bool Spawning() { return raid.raid->IsRoutineRunning("InitWaves"); }

  RaidScene raid;
  // The fixture owns the config, and the guide is only handed its raw pointer, so it has to
  // outlive the scene's use of it.
  std::unique_ptr<TowerArcherConfig> towerConfig = std::make_unique<TowerArcherConfig>();
  CharacterResource* wood = nullptr;
  GameObject *character = nullptr, *tower = nullptr, *helpArrow = nullptr;
  TutorialLevel* tutorial = nullptr;
};

TEST_F(TutorialLevelTest, TheGuideLeadsToTheTreeUntilTheTowerCanBePaid) {
  Build(2);
  EXPECT_EQ(helpArrow->transform().parent(), nullptr) << "the arrow trails on its own";
  EXPECT_EQ(tutorial->offset(), Vector3(0, 2, 0));
  EXPECT_TRUE(TreeMarker());
  EXPECT_FALSE(TowerMarker());
  EXPECT_FALSE(tutorial->_towerCollider->enabled());
  EXPECT_FALSE(Spawning());
  engine.RunFor(3.0);
  EXPECT_TRUE(RaidScene::Enemies(engine).empty()) << "no wave before the wood is gathered";

  // 2 + 3 reaches the cost of 5 exactly, so having just enough already counts as enough.
  wood->ChangeResourceCount(3);
  engine.Frame();
  EXPECT_TRUE(tutorial->isWaveStarted());
  EXPECT_TRUE(Spawning());
  EXPECT_EQ(tutorial->targetForHelpArrow(), &tower->transform());
  EXPECT_FALSE(TreeMarker());
  EXPECT_TRUE(TowerMarker());
  EXPECT_TRUE(tutorial->_towerCollider->enabled());
}

TEST_F(TutorialLevelTest, EnoughWoodOnEntryStartsTheWavesOnTheFirstFrame) {
  Build(5);
  EXPECT_TRUE(tutorial->isWaveStarted());
  EXPECT_TRUE(Spawning());
}

TEST_F(TutorialLevelTest, TheWavesGoOnAndTheGuideReturnsToTheTreeOnlyWhenTheStandingTowerNeedsMore) {
  Build(5);
  wood->ChangeResourceCount(-5);  // paid for the tower
  engine.Frame();
  EXPECT_TRUE(Spawning()) << "the wave start is one-way";
  EXPECT_TRUE(TowerMarker()) << "the tower is not standing yet: the guide stays as it was";

  tower->SetActive(true);
  engine.Frame();
  EXPECT_FALSE(TreeMarker());
  EXPECT_FALSE(TowerMarker());
  EXPECT_FALSE(helpArrow->activeSelf()) << "a standing tower that needs nothing: no guide";

  // Set by hand in place of a tower running short. The sign alone, with no wood carried, is enough
  // to turn the guide back to the tree.
  tutorial->_needMoreImage->SetActive(true);
  engine.Frame();
  EXPECT_TRUE(TreeMarker());
  EXPECT_FALSE(TowerMarker());
  EXPECT_TRUE(helpArrow->activeSelf());
  EXPECT_EQ(tutorial->targetForHelpArrow(), &tutorial->_arrowTree->transform());
  EXPECT_TRUE(Spawning());
}

TEST_F(TutorialLevelTest, OneLinePerStepAStickHintUntilTheFirstMoveAndTheGuideBackOnceTheTowerIsSpent) {
  Build(0);
  // The stick hint is a line of its own above the step's line; after the first real move only the
  // step's line is left.
  const std::string stick = std::string(TutorialLevel::kMoveHint) + "\n";
  EXPECT_EQ(tutorial->hint(), stick + TutorialLevel::kChopHint);
  // 0.2 units from the start stays under the distance that counts as a move, while the 2 units
  // below go past it.
  character->transform().SetPosition({0.2f, 0, 0});
  engine.Frame();
  EXPECT_EQ(tutorial->hint(), stick + TutorialLevel::kChopHint) << "a nudge is not a move";
  character->transform().SetPosition({2, 0, 0});
  engine.Frame();
  EXPECT_EQ(tutorial->hint(), TutorialLevel::kChopHint);

  wood->ChangeResourceCount(5);
  engine.Frame();
  // The 5 in the text is the cost Build put in the tower's config, so changing it there changes
  // the expected hint too.
  EXPECT_EQ(tutorial->hint(), "Bring 5 wood to build a tower");
  wood->ChangeResourceCount(-5);
  tower->SetActive(true);
  engine.Frame();
  EXPECT_EQ(tutorial->hint(), TutorialLevel::kRefillHint);
  EXPECT_FALSE(helpArrow->activeSelf());

  // Spent: back on sale, and the guide comes back with it rather than staying off.
  tower->SetActive(false);
  engine.Frame();
  EXPECT_EQ(tutorial->hint(), TutorialLevel::kSpentHint);
  EXPECT_TRUE(helpArrow->activeSelf());
  EXPECT_TRUE(TreeMarker());
  EXPECT_EQ(tutorial->targetForHelpArrow(), &tutorial->_arrowTree->transform());
  wood->ChangeResourceCount(5);
  engine.Frame();
  EXPECT_EQ(tutorial->hint(), "Bring 5 wood to build a tower");
  EXPECT_TRUE(TowerMarker());
  EXPECT_EQ(tutorial->targetForHelpArrow(), &tower->transform());
}

TEST_F(TutorialLevelTest, TheArrowTrailsByTheFrameShareAndHidesNearItsAim) {
  struct Case {
    // The share is the part of the remaining gap closed in one frame, 50 / fps: at 50 fps the
    // arrow covers all 10 units, at 120 fps 10 * 50 / 120, about 4.17.
    float fps;
    float share;
  } cases[] = {{50.0f, 1.0f}, {120.0f, 50.0f / 120.0f}};
  for (auto& c : cases) {
    Build(0, c.fps);
    // The arrow no longer hangs under the character, so this jump leaves it behind until the next
    // frame moves it.
    character->transform().SetPosition({0, 0, 10});
    const Vector3 before = helpArrow->transform().position();
    engine.Frame();
    const Vector3 after = helpArrow->transform().position();
    EXPECT_NEAR(after.z - before.z, 10.0f * c.share, 1e-3f) << c.fps << " fps";
    EXPECT_NEAR(after.y, 2.0f, 1e-4f);
  }
  // The aim is the tree marker at the arrow's height: within 4 units the arrow hides.
  Build(0, 50.0f);
  auto* view = tutorial->_helpArrowView.get();
  EXPECT_TRUE(view->activeSelf());
  // At 50 fps the arrow catches up within the frame, so it stands at x = 7, 3 units from the
  // marker's x = 10. Only the view child is switched off; the arrow object itself goes on
  // following.
  character->transform().SetPosition({7.0f, 0, 0});
  engine.Frame();
  EXPECT_FALSE(view->activeSelf()) << "3 units from the aim";
  // x = 6 puts the arrow exactly 4 units away, which pins the limit as a strict comparison.
  character->transform().SetPosition({6.0f, 0, 0});
  engine.Frame();
  EXPECT_TRUE(view->activeSelf()) << "exactly 4 units away still shows";
}

}  // namespace
