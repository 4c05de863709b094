/*
 * Plays the end of a raid and checks what the win and loss screens pay, save and load. Build puts
 * two reward movers with adjustable flight times on the win screen; a test then ends the raid
 * through the game manager, taps the screen's button method and runs the clock past chosen
 * moments. Rewards are read from the save record, since the raid scene may be gone by then.
 * Reloading the record from disk shows what was really saved.
 */
#include "Scripts/UI/ResourcesMover.h"
#include "engine/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "support/RaidScene.h"

namespace {

/// The raid's win and loss screens, with two reward movers whose flights last `flight`
/// seconds in all.
class WinScreenTest : public GameFixture {
 protected:
  // The flight is split 0.4 / 0.2 / 0.4 into start, delay and end, which add up to the whole: 3 s
  // gives 1.2 + 0.6 + 1.2.
  void Build(float flight) {
    // Puts the next wave far beyond the few seconds a test runs.
    raid.wavesConfig->delayBetweenWaves = 1000.0f;
    raid.Build(engine, {raid.WaveOf({1})}, false, false, false);
    auto& scene = engine.activeScene();
    // The fixture owns the icon template, as the movers are only given its raw pointer.
    icon = std::make_unique<engine::Template>();
    auto& proto = icon->holder().CreateObject("Icon");
    proto.AddComponent<engine::RectTransform>();
    icon->SetRoot(proto);
    auto& screen = raid.win->transform();
    for (auto* mover : {&gold, &diamonds}) {
      auto& obj = scene.CreateObject("Mover", &screen);
      obj.AddComponent<engine::RectTransform>();
      *mover = &obj.AddComponent<ResourcesMover>();
      auto& start = scene.CreateObject("Start", &obj.transform()).AddComponent<engine::RectTransform>();
      auto& end = scene.CreateObject("End", &obj.transform()).AddComponent<engine::RectTransform>();
      (*mover)->_resourcePrefab.Reset(icon.get());
      (*mover)->_startTarget.Reset(&start);
      (*mover)->_endTarget.Reset(&end);
      (*mover)->_resourcesCountText.Reset(
          &scene.CreateObject("Label", &obj.transform()).AddComponent<engine::Text>());
      (*mover)->_resourcesCount = 3;
      (*mover)->_startMovementTime = flight * 0.4f;
      (*mover)->_delayTime = flight * 0.2f;
      (*mover)->_endMovementTime = flight * 0.4f;
    }
    raid.win->_goldMover.Reset(gold);
    raid.win->_diamondsMover.Reset(diamonds);
    // Build can run twice in one test, and the old pointers belong to the earlier scene.
    confetti.clear();
    for (int i = 0; i < 2; ++i) {
      auto& c = scene.CreateObject("Confetti", &screen);
      c.SetActive(false);
      confetti.push_back(&c);
    }
    raid.win->_confetti = {confetti[0], confetti[1]};
    engine.Frame();
  }
  /// The carried amount as the record holds it (it outlives the raid scene).
  int Carried(ResourceType type) {
    return SaveLoadManager::Record().resourcesCount[static_cast<size_t>(type)];
  }
  std::string Label(ResourcesMover* m) { return m->_resourcesCountText->text; }

  RaidScene raid;
  std::unique_ptr<engine::Template> icon;
  ResourcesMover* gold = nullptr;
  ResourcesMover* diamonds = nullptr;
  std::vector<engine::GameObject*> confetti;
};

TEST_F(WinScreenTest, ABossLevelPaysItsOwnDiamondsAndTheSameGold) {
  for (bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "boss level" : "regular level");
    // A new record for each pass, or the second win would add to the first one's gold and show 200
    // instead of 100.
    SaveLoadManager::SetRecord(std::make_unique<GameData>());
    raid.loadedScenes.clear();
    Build(1.0f);
    raid.raid->isBossLevel = boss;
    raid.gm->Win(false, boss);
    EXPECT_TRUE(raid.win->gameObject().activeSelf());
    EXPECT_EQ(Label(gold), "100");
    EXPECT_EQ(Label(diamonds), boss ? "5" : "1");
    EXPECT_FALSE(confetti[0]->activeSelf());
    engine.RunFor(0.25);
    EXPECT_TRUE(confetti[0]->activeSelf() && confetti[1]->activeSelf()) << "confetti 0.2 s after the win";
    raid.win->MoveResourcesAndLoad();
    raid.win->MoveResourcesAndLoad();  // a second tap pays nothing more
    // Counted from the tap, 1.1 s is past the 1 s flights but short of the 2 s delay; the further
    // 1.0 s makes 2.1 and passes it.
    engine.RunFor(1.1);
    EXPECT_EQ(Carried(ResourceType::Gold), 100);
    EXPECT_EQ(Carried(ResourceType::Diamond), boss ? 5 : 1);
    EXPECT_TRUE(raid.loadedScenes.empty()) << "the lobby waits for the authored 2 s";
    engine.RunFor(1.0);
    EXPECT_EQ(raid.loadedScenes, std::vector<std::string>{"Lobby"});
  }
}

TEST_F(WinScreenTest, FlightsLongerThanTheLobbyDelayStillPayBeforeTheLobbyLoads) {
  Build(3.0f);
  raid.gm->Win(false, false);
  raid.win->MoveResourcesAndLoad();
  // 2.5 s is past the 2 s delay but inside the 3 s flights, so the load must be waiting for the
  // movers; 0.6 s more makes 3.1 and lands them.
  engine.RunFor(2.5);
  EXPECT_TRUE(raid.loadedScenes.empty()) << "flights still in the air";
  engine.RunFor(0.6);
  EXPECT_EQ(Carried(ResourceType::Gold), 100);
  EXPECT_EQ(Carried(ResourceType::Diamond), 1);
  EXPECT_EQ(raid.loadedScenes, std::vector<std::string>{"Lobby"});
  // Replaces the record in memory with the one on disk, so the checks below see only what was
  // saved.
  SaveLoadManager::LoadGameData();
  EXPECT_EQ(SaveLoadManager::Record().levelNumber, 2);
  EXPECT_EQ(Carried(ResourceType::Gold), 100) << "the return to the lobby saved the rewards";
}

// Closing the game on the win screen, before or during the flights, keeps the rewards: the
// save the win writes already holds them.
TEST_F(WinScreenTest, TheSaveTheWinWritesHoldsItsRewards) {
  Build(1.0f);
  raid.gm->Win(false, false);
  // The button is never tapped here, so no flight has started and the amounts read back come from
  // the win's own save.
  engine.RunFor(0.5);
  SaveLoadManager::LoadGameData();
  EXPECT_EQ(SaveLoadManager::Record().levelNumber, 2);
  EXPECT_EQ(Carried(ResourceType::Gold), 100);
  EXPECT_EQ(Carried(ResourceType::Diamond), 1);
}

TEST_F(WinScreenTest, TheLossScreenReturnsWithoutSaving) {
  Build(1.0f);
  raid.gm->Lose();
  EXPECT_TRUE(raid.lose->gameObject().activeSelf());
  EXPECT_FALSE(raid.win->gameObject().activeSelf());
  raid.lose->LoadLobby();
  engine.Frame();
  EXPECT_EQ(raid.loadedScenes, std::vector<std::string>{"Lobby"});
  // A missing file proves that neither the loss nor the return to the lobby saved, as this test
  // has written none before.
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

}  // namespace
