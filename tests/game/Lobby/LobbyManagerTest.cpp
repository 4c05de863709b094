/*
 * Runs the lobby manager through visits and checks which crystal group is shown, when an exhausted
 * group hands over to another, and which tutorial step is offered. The manager makes its choices
 * 0.2 seconds after the start, so tests prepare the record, build the world, begin it and then run
 * past that moment. The save record outlives each rebuilt world and carries the stored group,
 * castle level and first-visit flag from one visit to the next. Groups are addressed by index or
 * letter, and their order in the array decides who takes over.
 */
#include <filesystem>
#include <set>

#include "engine/io/File.h"
#include "game/Lobby/LobbyWorld.h"

namespace {

using engine::Vector3;

/// The lobby manager with its tutorial and three crystal groups A, B and C, in that order.
class LobbyManagerTest : public LobbyWorld {
 protected:
  GameData& Record() { return SaveLoadManager::Record(); }
  // Builds a fresh world for a returning player. The record is written before Begin because the
  // manager reads it as the visit starts. The default of -10 is no valid group index, so the
  // manager draws one.
  void Visit(int storedGroup = -10) {
    Record().isFirstTimeInLobby = false;
    Record().lastRandomResourcePointNumber = storedGroup;
    Build();
    AddLobbyManager();
    a = &AddCrystalGroup("A", {0.0f, 0.0f, 20.0f});
    b = &AddCrystalGroup("B", {10.0f, 0.0f, 20.0f});
    c = &AddCrystalGroup("C", {20.0f, 0.0f, 20.0f});
    Begin();
  }
  /// The groups whose objects are active, by name.
  std::string Shown() const {
    // Names are joined in array order, so groups A and C give "AC" and none gives an empty string.
    std::string s;
    for (auto* g : groups)
      if (g->gameObject().activeSelf()) s += g->gameObject().name();
    return s;
  }
  /// Every point of the group is used up, as its points would report it.
  void Exhaust(CrystalsPointLobby& group) {
    for (auto* p : groupPoints[&group]) {
      p->_view->SetActive(false);
      group.ClaimResource();
    }
  }
  // A point counts as regrown only when its view is back and its hits are cleared.
  bool Whole(CrystalsPointLobby& group) {
    for (auto* p : groupPoints[&group])
      if (!p->_view->activeSelf() || p->hitsTaken() != 0) return false;
    return true;
  }

  CrystalsPointLobby* a = nullptr;
  CrystalsPointLobby* b = nullptr;
  CrystalsPointLobby* c = nullptr;
};

TEST_F(LobbyManagerTest, StartShowsTheStoredGroupOrADrawnOneAndStoresIt) {
  struct Case {
    // Indices 0 to 2 name a group. The values -10, 3 and -1 lie outside that range, and each leads
    // to a draw, whose result is then stored.
    int stored;
    std::string shown;  // "" when drawn
  } cases[] = {{2, "C"}, {0, "A"}, {-10, ""}, {3, ""}, {-1, ""}};
  for (auto& k : cases) {
    Visit(k.stored);
    EXPECT_EQ(lobbyManager->crystalsPoints().size(), 3u);
    EXPECT_EQ(Shown(), "ABC") << "nothing is hidden before 0.2 s";
    // The views are hidden first so that finding the chosen group whole proves it was regrown and
    // not just left untouched.
    for (auto* g : groups)
      for (auto* p : groupPoints[g]) p->_view->SetActive(false);
    engine.RunFor(0.2);
    const std::string shown = Shown();
    ASSERT_EQ(shown.size(), 1u) << k.stored;
    // Turns the shown letter back into an index, "C" giving 2, which also works when the group was
    // drawn.
    const int index = shown[0] - 'A';
    if (!k.shown.empty()) {
      EXPECT_EQ(shown, k.shown);
    }
    EXPECT_EQ(Record().lastRandomResourcePointNumber, index) << k.stored;
    EXPECT_TRUE(Whole(*groups[static_cast<size_t>(index)])) << "the shown group grows back whole";
  }
}

TEST_F(LobbyManagerTest, DrawnGroupsCoverEveryGroup) {
  std::set<std::string> seen;
  // Seeding comes before the visit because the draw happens within it. The loop ends as soon as
  // all three groups have been seen, and 30 seeds cap it if one never comes up.
  for (uint64_t seed = 1; seed <= 30 && seen.size() < 3; ++seed) {
    engine.random().InitState(seed);
    Visit();
    engine.RunFor(0.2);
    seen.insert(Shown());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(LobbyManagerTest, HandOverFollowsTheArrayOrder) {
  // The first group in the array other than the exhausted one comes up: B after A, and A after B
  // or C. An exhausted A is hidden at once, while B and C stay active with their points gone.
  struct Case {
    int exhausted;
    std::string rightAfter, fiveSecondsLater;
  } cases[] = {
      {0, "", "B"},    // the first group is hidden and the second comes up
      {1, "B", "AB"},  // the exhausted group stays in place, its points gone
      {2, "C", "AC"},
  };
  for (auto& k : cases) {
    Visit(k.exhausted);
    engine.RunFor(0.2);
    CrystalsPointLobby& group = *groups[static_cast<size_t>(k.exhausted)];
    Exhaust(group);
    EXPECT_EQ(Shown(), k.rightAfter) << k.exhausted;
    // Nothing may change at 4.9 seconds, and the next 0.15 carries the clock just past the
    // five-second wait.
    engine.RunFor(4.9);
    EXPECT_EQ(Shown(), k.rightAfter) << k.exhausted;
    engine.RunFor(0.15);
    EXPECT_EQ(Shown(), k.fiveSecondsLater) << k.exhausted;
    // When A was the exhausted one the result is "B", with no A in it. In the other cases the
    // newcomer is A.
    const char next = k.fiveSecondsLater.find('A') != std::string::npos ? 'A' : 'B';
    EXPECT_TRUE(Whole(*groups[static_cast<size_t>(next - 'A')])) << k.exhausted;
    EXPECT_FALSE(Whole(group)) << k.exhausted;
  }
}

TEST_F(LobbyManagerTest, AGroupHandsOverOncePerVisit) {
  Visit(1);
  engine.RunFor(0.2);
  Exhaust(*b);
  engine.RunFor(5.1);
  ASSERT_EQ(Shown(), "AB");
  b->Activate();
  Exhaust(*b);
  // Longer than the five-second wait, so a second hand-over would have had time to happen.
  engine.RunFor(6.0);
  EXPECT_EQ(Shown(), "AB");
  EXPECT_EQ(b->claimedCount(), 4);
}

// A single group is also the first in the array, so it is hidden when exhausted, and there is no
// other group to bring up.
TEST_F(LobbyManagerTest, ALoneGroupIsHiddenAndNoneComesUp) {
  Record().isFirstTimeInLobby = false;
  Build();
  AddLobbyManager();
  auto& only = AddCrystalGroup("Only", {0.0f, 0.0f, 20.0f});
  Begin();
  engine.RunFor(0.2);
  ASSERT_TRUE(only.gameObject().activeSelf());
  Exhaust(only);
  EXPECT_FALSE(only.gameObject().activeSelf());
  engine.RunFor(6.0);
  EXPECT_FALSE(only.gameObject().activeSelf());
}

TEST_F(LobbyManagerTest, FirstVisitStartsTheTutorialAndSavesOnce) {
  ASSERT_TRUE(Record().isFirstTimeInLobby);
  Build();
  AddLobbyManager();
  Begin();
  // The first look comes before the 0.2 second mark, so the save can be tied to the manager's
  // delayed start and not to loading.
  engine.RunFor(0.1);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  engine.RunFor(0.1);
  EXPECT_FALSE(Record().isFirstTimeInLobby);
  EXPECT_EQ(tutorial.tutorial->currenState(), TutorialLobby::State::Castle);
  ASSERT_TRUE(std::filesystem::exists(SavePath()));
  EXPECT_NE(engine::File::ReadAllText(SavePath()).find("\"isFirstTimeInLobby\":false"), std::string::npos);

  // The file is removed so that finding one later could only mean the second visit wrote it. The
  // record in memory already says the first visit is over.
  std::filesystem::remove(SavePath());
  Build();
  AddLobbyManager();
  Begin();
  engine.RunFor(1.0);
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << "a later visit saves nothing at its start";
  EXPECT_EQ(tutorial.tutorial->currenState(), TutorialLobby::State::None);
}

TEST_F(LobbyManagerTest, BuildingTutorialsComeOneAtATimeAcademyFirst) {
  // Equal thresholds make one castle level-up qualify both buildings at once, which is what puts
  // their order to the test.
  progression->castleLevelToOpenBattleAcademy = 2;
  progression->castleLevelToOpenToolsUpgrade = 2;
  Visit();
  engine.RunFor(0.3);
  EXPECT_EQ(tutorial.tutorial->currenState(), TutorialLobby::State::None);

  gm->CastleLevelUp();
  EXPECT_EQ(tutorial.tutorial->currenState(), TutorialLobby::State::BattleAcademy);
  engine.RunFor(1.0);
  EXPECT_EQ(tutorial.tutorial->currenState(), TutorialLobby::State::BattleAcademy);
  // Switching the academy's object on stands in for unlocking it. The tutorial notices within a
  // frame and moves on without another level-up.
  academy->SetActive(true);
  engine.Frame();
  EXPECT_EQ(tutorial.tutorial->currenState(), TutorialLobby::State::ToolsUpgrade)
      << "the tools step follows at once";
  toolsPlace->SetActive(true);
  engine.Frame();
  EXPECT_EQ(tutorial.tutorial->currenState(), TutorialLobby::State::None);
  gm->CastleLevelUp();
  EXPECT_EQ(tutorial.tutorial->currenState(), TutorialLobby::State::None) << "both places are open";
}

TEST_F(LobbyManagerTest, AnOpenedAcademyIsNotOfferedAgain) {
  struct Case {
    int castleLevel;
    bool academyOpen, toolsOpen;
    // The rows show the academy offered from castle level 2 and the tools from 3. At level 3 with
    // both closed the academy goes first, and the tools are offered once it is open.
    TutorialLobby::State offered;
  } cases[] = {
      {1, false, false, TutorialLobby::State::None},
      {2, false, false, TutorialLobby::State::BattleAcademy},
      {2, true, false, TutorialLobby::State::None},
      {3, true, false, TutorialLobby::State::ToolsUpgrade},
      {3, false, false, TutorialLobby::State::BattleAcademy},
      {3, true, true, TutorialLobby::State::None},
  };
  for (auto& k : cases) {
    Record().castleLevel = k.castleLevel;
    Visit();
    // The places belong to the world Visit has just built, so they are set after it, yet before
    // the choice at 0.2 seconds.
    academy->SetActive(k.academyOpen);
    toolsPlace->SetActive(k.toolsOpen);
    engine.RunFor(0.2);
    EXPECT_EQ(tutorial.tutorial->currenState(), k.offered) << k.castleLevel << k.academyOpen << k.toolsOpen;
  }
}

}  // namespace
