/*
 * Steps the lobby tutorial through its states frame by frame. An Activate call only sets the
 * state; the next update runs its entry actions, and later updates move the small arrow and watch
 * for the step's end. The tests therefore count frames exactly, and read the result from the
 * arrows, colliders and effects that LobbyWorld built.
 */
#include "game/Lobby/LobbyWorld.h"

namespace {

using engine::Vector3;
using State = TutorialLobby::State;

/// The tutorial driven directly, with the lobby manager behind it for the building steps.
/// Spot i stands at (10 i, 5, 30).
class TutorialLobbyTest : public LobbyWorld {
 protected:
  void SetUp() override {
    LobbyWorld::SetUp();
    // Marked as a later visit so that loading does not start the first-visit tutorial; each test
    // starts the step it needs. The short run lets start-up finish first.
    SaveLoadManager::Record().isFirstTimeInLobby = false;
    Build();
    AddLobbyManager();
    Begin();
    engine.RunFor(0.2);
    t = tutorial.tutorial;
    arrow = &tutorial.arrowCharacter->transform();
  }
  Vector3 HelpArrowAt() const { return tutorial.helpArrow->transform().position(); }

  TutorialLobby* t = nullptr;
  engine::Transform* arrow = nullptr;
};

TEST_F(TutorialLobbyTest, FirstVisitLeadsToTheCastleThenThePortal) {
  body->transform().SetPosition({0.0f, 0.0f, 0.0f});
  arrow->SetPosition({1.0f, 2.0f, 0.0f});
  t->ActivateTutorial();
  // The offset is the arrow's position minus the character's, here (1, 2, 0) - (0, 0, 0).
  EXPECT_EQ(t->characterArrowOffset(), (Vector3{1.0f, 2.0f, 0.0f}));
  EXPECT_TRUE(t->isStateInit());
  EXPECT_FALSE(tutorial.helpArrow->activeSelf()) << "entry actions wait for the next update";

  engine.Frame();
  EXPECT_FALSE(t->isStateInit());
  EXPECT_TRUE(tutorial.helpArrow->activeSelf());
  EXPECT_EQ(HelpArrowAt(), tutorial.spots[3]->position());
  EXPECT_TRUE(tutorial.castleCollider->enabled());
  EXPECT_FALSE(tutorial.portalFx->activeSelf());

  // Time alone does not end the castle step; opening the castle screen does.
  engine.RunFor(0.5);
  EXPECT_EQ(t->currenState(), State::Castle);
  tutorial.castleScreen->SetActive(true);
  // This frame only notices the screen and changes the state. The portal's entry actions run one
  // frame later, so its effect is still off in between.
  engine.Frame();
  EXPECT_EQ(t->currenState(), State::Portal);
  EXPECT_FALSE(tutorial.portalFx->activeSelf());
  engine.Frame();
  EXPECT_EQ(HelpArrowAt(), tutorial.spots[4]->position());
  EXPECT_TRUE(tutorial.helpArrow->activeSelf());
  EXPECT_TRUE(tutorial.portalFx->activeSelf());
  EXPECT_TRUE(tutorial.portalCollider->enabled());
  EXPECT_TRUE(tutorial.hint->activeSelf());
  tutorial.castleScreen->SetActive(false);
  engine.RunFor(1.0);
  EXPECT_EQ(t->currenState(), State::Portal) << "only the portal's level load ends this step";
}

TEST_F(TutorialLobbyTest, SmallArrowFollowsTheCharacterAndHidesNearTheTarget) {
  // With a frame of 1/50 s the arrow covers the whole remaining way each frame.
  engine.SetDeltaTime(1.0f / 50.0f);
  arrow->SetPosition({0.0f, 0.0f, 30.0f});
  t->ActivateBattleAcademyTutorial();
  EXPECT_EQ(t->characterArrowOffset(), Vector3{0.0f}) << "a later visit never measures the offset";
  // Arrow and target share z 30, so the distance is along x alone. At 46 it is 4 and the arrow
  // still shows; at 46.01 it is 3.99 and the arrow hides, until 54 is 4 away again.
  struct Case {
    float x;
    bool shown;
  } cases[] = {{0.0f, true}, {45.99f, true}, {46.0f, true}, {46.01f, false}, {50.0f, false}, {54.0f, true}};
  for (auto& c : cases) {
    body->transform().SetPosition({c.x, 0.0f, 30.0f});
    engine.Frame();
    EXPECT_EQ(arrow->position(), (Vector3{c.x, 0.0f, 30.0f})) << c.x;
    // The target is the help arrow (spot 5 at x = 50, 5 up) brought down to the arrow's height.
    EXPECT_EQ(tutorial.arrowCharacter->activeSelf(), c.shown) << c.x;
  }
  EXPECT_FALSE(tutorial.helpArrow->activeSelf()) << "the building steps keep the help arrow hidden";
  EXPECT_EQ(HelpArrowAt(), tutorial.spots[5]->position());
}

TEST_F(TutorialLobbyTest, SmallArrowClosesMostOfTheWayPerFrameAndFacesTheTarget) {
  arrow->SetPosition({0.0f, 1.0f, 0.0f});
  body->transform().SetPosition({6.0f, 0.0f, 0.0f});
  t->ActivateToolsUpgradeTutorial();
  engine.Frame();
  const Vector3 p = arrow->position();
  // A 1/60 s frame covers 50/60 of the way: x goes from 0 to 5 of 6, and y from 1 to about 0.17.
  EXPECT_NEAR(p.x, 6.0f * 50.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(p.y, 1.0f - 50.0f / 60.0f, 1e-4f);
  // Looked at from where it stood, level with itself: spot 6 at (60, 5, 30) seen from (0, 1, 0).
  const Vector3 f = arrow->forward();
  EXPECT_NEAR(f.y, 0.0f, 1e-4f);
  // The ratio checks the direction without depending on the vector's length.
  EXPECT_NEAR(f.z / f.x, 30.0f / 60.0f, 1e-4f);
}

TEST_F(TutorialLobbyTest, NoneHidesBothArrowsAndThenDoesNothing) {
  // The castle step runs first so that its collider is enabled for the last check.
  t->ActivateTutorial();
  engine.Frame();
  tutorial.arrowCharacter->SetActive(true);
  // With both buildings already shown, the academy step ends in its first frame, and the frame
  // after that runs the hiding.
  academy->SetActive(true);
  toolsPlace->SetActive(true);
  t->ActivateBattleAcademyTutorial();
  engine.Frame();
  EXPECT_EQ(t->currenState(), State::None);
  engine.Frame();
  EXPECT_FALSE(tutorial.helpArrow->activeSelf());
  EXPECT_FALSE(tutorial.arrowCharacter->activeSelf());
  // Switched on by hand to show that None hides the arrows once and not on every update.
  tutorial.arrowCharacter->SetActive(true);
  engine.RunFor(0.5);
  EXPECT_TRUE(tutorial.arrowCharacter->activeSelf());
  // No step has exit actions: the volume the castle step enabled stays enabled.
  EXPECT_TRUE(tutorial.castleCollider->enabled());
}

}  // namespace
