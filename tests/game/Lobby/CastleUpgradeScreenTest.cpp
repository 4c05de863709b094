/*
 * Plays through the castle upgrade screen: buying upgrades with gold, levelling the castle up,
 * previewing the next building and closing the screen midway. The fixture authors the castle and
 * the screen, and a test then sets gold and record values, calls Start and opens the screen.
 * Payment and progress change in the record at the press, while effects, the bar and the level
 * line follow over time. Tests therefore check the record at once and the visible parts after
 * running some seconds.
 */
#include <algorithm>
#include <cmath>

#include "game/Lobby/LobbyScreensFixture.h"

namespace {

/// The lobby castle with three models and its upgrade screen, every piece authored.
class CastleUpgradeScreenTest : public LobbyScreensFixture {
 protected:
  void SetUp() override {
    LobbyScreensFixture::SetUp();
    BuildCastle();
    BuildCastleScreen();
  }

  // Opens by way of the game manager, so the manager's link to the screen is exercised along with
  // the screen itself.
  void Open() { gm->ActivateCastleUpgradeScreen(true); }
  std::string LevelLine() const { return castleScreen->_levelText->text; }
  std::string Price() const { return castleUpgrade->_upgradeCostText->text; }
  // Share of the upgrades made towards the next level, from 0 to 1.
  float Fill() const { return progressBar->_fg->fillAmount; }
};

TEST_F(CastleUpgradeScreenTest, CastleNumbersFollowTheLevel) {
  Start();
  struct Case {
    int level, cost, upgrades, hp;
  } cases[] = {{1, 50, 5, 100}, {2, 75, 10, 120}, {3, 100, 15, 140}};
  // Per level the cost rises by 25 from 50, the upgrades needed by 5 from 5, and the health by 20
  // from 100.
  for (auto& c : cases) {
    record().castleLevel = c.level;
    // The record was changed directly, so the castle has to be told to read the level again.
    castle->SetLevel();
    EXPECT_EQ(castle->upgradeCost(), c.cost) << c.level;
    EXPECT_EQ(castle->upgradesToLevelUp(), c.upgrades) << c.level;
    EXPECT_EQ(castle->hp(), c.hp) << c.level;
    // Models are indexed from 0, so level 2 shows index 1 and hides the other two.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(castle->_parts[i]), i == c.level - 1) << c.level;
  }
  // Past its models the castle keeps showing the last one.
  castle->_parts.pop_back();
  // The level is still 3 but two models are left, so index 2 is out of range and the one at index
  // 1 must be shown.
  castle->SetLevel();
  EXPECT_FALSE(Shown(castle->_parts[0]));
  EXPECT_TRUE(Shown(castle->_parts[1]));
}

TEST_F(CastleUpgradeScreenTest, FiveUpgradesAtLevelOneReachLevelTwo) {
  // Five upgrades at 50 cost 250, which leaves the 50 checked at the end.
  Gold() = 300;
  Start();
  Open();
  EXPECT_EQ(LevelLine(), "LEVEL 1");
  EXPECT_EQ(castleScreen->_hpText->text, "HEALTH: <color=#FFE60A>100</color>");
  EXPECT_EQ(Price(), "50");
  EXPECT_FLOAT_EQ(Fill(), 0.0f);

  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(Press(*castleUpgrade)) << i;
    EXPECT_FALSE(Press(*castleUpgrade)) << "the button waits for the upgrade to show";
    // Level 1 needs five upgrades, so the fifth completes it and plays the level-up effect in
    // place of the ordinary one.
    const bool last = i == 5;
    EXPECT_EQ(castleScreen->_levelUpFx->isPlaying(), last) << i;
    EXPECT_EQ(castleScreen->_upgradeFx->isPlaying(), !last) << i;
    // Long enough for the upgrade animation and, on the fifth press, also for the one-second pause
    // of the level-up.
    RunSeconds(1.5f);
    // The fifth upgrade is left out because the bar starts again at 0 for level 2 and never rests
    // at 5/5.
    if (!last) {
      EXPECT_NEAR(Fill(), static_cast<float>(i) / 5.0f, 1e-4f) << i;
    }
    // Both effects are stopped by hand, so the next round's isPlaying checks see what that press
    // started and not a leftover.
    castleScreen->_upgradeFx->Stop();
    castleScreen->_levelUpFx->Stop();
  }
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(record().castleLevel, 2);
  EXPECT_EQ(record().castleUpgradesCount, 0);
  EXPECT_EQ(castle->hp(), 120);
  EXPECT_TRUE(Shown(castle->_parts[1]));
  EXPECT_EQ(Price(), "75");
  EXPECT_EQ(LevelLine(), "LEVEL 2");
  EXPECT_EQ(castleScreen->_hpText->text, "HEALTH: <color=#FFE60A>120</color>");
  EXPECT_TRUE(Shown(castleScreen->_castleParts[1]));
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  // 50 left of a 75 price.
  EXPECT_FALSE(castleUpgrade->_button->interactable);
}

TEST_F(CastleUpgradeScreenTest, ShortOfGoldTheButtonLooksDisabledAndIgnoresPresses) {
  // One gold short of the first price, the closest amount that must still be refused.
  Gold() = 49;
  Start();
  int raised = 0;
  castleUpgrade->upgradeEvent.AddListener([&] { ++raised; });
  Open();
  EXPECT_EQ(castleUpgrade->_buttonImage->sprite.get(), disabledSprite.get());
  EXPECT_EQ(castleUpgrade->_costText->outlineColor, castleUpgrade->_disabledTextOutlineColor);
  EXPECT_FALSE(Press(*castleUpgrade));
  castleUpgrade->Upgrade();  // even a press that got through pays nothing
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Gold(), 49);
  EXPECT_EQ(record().castleUpgradesCount, 0);

  // Brings the gold to exactly 50: having just the price has to be enough, and it leaves 0.
  resources->AddResource(ResourceType::Gold, 1);
  // Opening again makes the button compare price and gold anew.
  castleScreen->Activate();
  EXPECT_EQ(castleUpgrade->_buttonImage->sprite.get(), enabledSprite.get());
  EXPECT_EQ(castleUpgrade->_costText->outlineColor, castleUpgrade->_enabledTextOutlineColor);
  EXPECT_TRUE(Press(*castleUpgrade));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Gold(), 0);
}

TEST_F(CastleUpgradeScreenTest, AskingForAnUnaffordableUpgradeShowsWhy) {
  Gold() = 49;
  auto& catcherGo = Create("NotEnough", &castleUpgrade->gameObject());
  auto& catcher = catcherGo.AddComponent<engine::Button>();
  catcher.onClick.AddListener([this] { castleUpgrade->ShowNotEnough(); });
  auto& icon = Create("Cost Icon", &castleUpgrade->gameObject()).AddComponent<engine::Image>();
  castleUpgrade->_notEnoughCatcher.Reset(&catcherGo);
  castleUpgrade->_costIcon.Reset(&icon);
  // The look at rest is noted before anything moves, so that the end of the shake can be compared
  // with it exactly.
  const engine::Color white = castleUpgrade->_upgradeCostText->color;
  const engine::Vector3 rest = castleUpgrade->_upgradeCostText->transform().localPosition();
  Start();
  Open();
  EXPECT_TRUE(catcherGo.activeSelf()) << "the catcher hears presses the disabled button ignores";
  ASSERT_TRUE(catcher.Click());
  EXPECT_TRUE(castleUpgrade->showingNotEnough());
  EXPECT_EQ(castleUpgrade->_upgradeCostText->color, castleUpgrade->_notEnoughColor);
  float moved = 0.0f, grown = 0.0f;
  // The price swings to both sides and the icon grows and shrinks, so one sample could fall near
  // rest. The largest values over 20 frames are kept instead.
  for (int i = 0; i < 20; ++i) {
    engine.Frame();
    moved =
        std::max(moved, std::abs(castleUpgrade->_upgradeCostText->transform().localPosition().x - rest.x));
    grown = std::max(grown, icon.transform().localScale().x);
  }
  EXPECT_GT(moved, 3.0f) << "the price shakes";
  EXPECT_GT(grown, 1.2f) << "the currency icon pulses";
  engine.RunFor(0.5);
  EXPECT_FALSE(castleUpgrade->showingNotEnough());
  EXPECT_EQ(castleUpgrade->_upgradeCostText->color, white);
  EXPECT_EQ(castleUpgrade->_upgradeCostText->transform().localPosition(), rest);
  EXPECT_FLOAT_EQ(icon.transform().localScale().x, 1.0f);
  EXPECT_EQ(Gold(), 49) << "nothing is paid";

  // Closing mid-shake leaves a clean price for the next opening; affording hides the catcher.
  ASSERT_TRUE(catcher.Click());
  // One frame lets the shake start, so that closing interrupts it partway.
  engine.Frame();
  lobbyUi->ActivateCastleUpgradeScreen(false);
  EXPECT_EQ(castleUpgrade->_upgradeCostText->transform().localPosition(), rest);
  EXPECT_EQ(castleUpgrade->_upgradeCostText->color, white);
  // The gold goes from 49 to 50, so the upgrade is affordable when the screen opens again.
  resources->AddResource(ResourceType::Gold, 1);
  Open();
  EXPECT_FALSE(catcherGo.activeSelf());
}

// The button is off during the upgrade's short animation, but the player can still afford the
// next one: a press then must not say "not enough".
TEST_F(CastleUpgradeScreenTest, APressDuringTheUpgradeAnimationWithGoldEnoughShowsNoShortfall) {
  // The first upgrade takes 50 and leaves 150, still above the price of the next one, so the
  // button is off for the animation and not for lack of gold.
  Gold() = 200;
  auto& catcherGo = Create("NotEnough", &castleUpgrade->gameObject());
  auto& catcher = catcherGo.AddComponent<engine::Button>();
  catcher.onClick.AddListener([this] { castleUpgrade->ShowNotEnough(); });
  castleUpgrade->_notEnoughCatcher.Reset(&catcherGo);
  Start();
  Open();
  castleUpgrade->Upgrade();
  engine.RunFor(0.1);
  ASSERT_LT(Gold(), 200);
  ASSERT_GE(Gold(), castleUpgrade->upgradeCost());
  EXPECT_FALSE(catcherGo.activeSelf()) << "nothing is short: no catcher over the busy button";
  // Called directly because the hidden catcher cannot pass on a press: the method has to check the
  // gold for itself.
  castleUpgrade->ShowNotEnough();
  EXPECT_FALSE(castleUpgrade->showingNotEnough());
  // Checks the catcher once more a little later, when the button may have changed state.
  engine.RunFor(0.2);
  EXPECT_FALSE(catcherGo.activeSelf());
}

TEST_F(CastleUpgradeScreenTest, MaxLevelHidesTheButton) {
  // The castle has three models, and level 3 is the last one that can be bought.
  record().castleLevel = 3;
  Start();
  Open();
  EXPECT_EQ(LevelLine(), "MAX LEVEL");
  EXPECT_FALSE(castleUpgrade->gameObject().activeSelf());
  EXPECT_TRUE(Shown(castleScreen->_castleParts[2]));
  EXPECT_EQ(castleScreen->_hpText->text, "HEALTH: <color=#FFE60A>140</color>");
}

TEST_F(CastleUpgradeScreenTest, RewardPreviewAnnouncesTheNextBuilding) {
  // The numbers are the castle levels at which the buildings open. The preview takes the nearest
  // one above the current level: from level 2 that is 4, and of the two buildings at 4 the first
  // one lends its icon.
  AddRewardBuildings({2, 4, 4});
  struct Case {
    int castleLevel, announced;
    int icon;  // -1: the frame is hidden
  } cases[] = {{1, 2, 0}, {2, 4, 1}, {3, 4, 1}, {4, CastleUpgradeScreen::kNoReward, -1}};
  Start();
  Open();
  for (auto& c : cases) {
    record().castleLevel = c.castleLevel;
    castleScreen->Activate();
    EXPECT_EQ(castleScreen->rewardCastleLevelNumber(), c.announced) << c.castleLevel;
    EXPECT_EQ(Shown(castleScreen->_rewardCircle), c.icon >= 0) << c.castleLevel;
    // With no reward the frame is hidden, so its icon and text have no expected value.
    if (c.icon < 0) continue;
    EXPECT_EQ(castleScreen->_rewardIcon->sprite.get(), rewardIcons[static_cast<size_t>(c.icon)].get())
        << c.castleLevel;
    EXPECT_EQ(castleScreen->_rewardLevelText->text, "UNLOCK AT\nLEVEL " + std::to_string(c.announced));
  }
}

TEST_F(CastleUpgradeScreenTest, RewardWithoutIconHidesTheFrame) {
  AddRewardBuildings({2});
  // The building is still announced by level, but without a picture there is nothing to put in the
  // frame.
  rewardBuildings[0]->sprite.Reset();
  Start();
  Open();
  EXPECT_EQ(castleScreen->rewardCastleLevelNumber(), 2);
  EXPECT_FALSE(Shown(castleScreen->_rewardCircle));
}

TEST_F(CastleUpgradeScreenTest, LevelUpToThePreviewedLevelGlowsForOneSecond) {
  AddRewardBuildings({2});
  Gold() = 50;
  // Four of the five upgrades are done, so a single press at 50 gold completes level 1.
  record().castleUpgradesCount = 4;
  Start();
  Open();
  ASSERT_TRUE(Press(*castleUpgrade));
  RunSeconds(0.25f);
  EXPECT_EQ(LevelLine(), "LEVEL UP");
  EXPECT_EQ(castleScreen->_rewardLevelText->text, "");
  EXPECT_TRUE(Shown(castleScreen->_sunshines));
  // The checks come at about 0.25, 1.15 and 1.35 s after the press, so the glow has to start by
  // the first and end between the last two.
  RunSeconds(0.9f);
  EXPECT_TRUE(Shown(castleScreen->_sunshines));
  RunSeconds(0.2f);
  EXPECT_FALSE(Shown(castleScreen->_sunshines));
  EXPECT_EQ(LevelLine(), "LEVEL 2");
  EXPECT_FALSE(Shown(castleScreen->_rewardCircle));  // nothing opens above level 2
}

TEST_F(CastleUpgradeScreenTest, LevelUpPastThePreviewDoesNotGlow) {
  // The building opens at level 3 and the castle reaches just 2, so nothing has been unlocked yet.
  AddRewardBuildings({3});
  Gold() = 50;
  record().castleUpgradesCount = 4;
  Start();
  Open();
  ASSERT_TRUE(Press(*castleUpgrade));
  RunSeconds(0.25f);
  EXPECT_EQ(LevelLine(), "LEVEL UP");
  EXPECT_FALSE(Shown(castleScreen->_sunshines));
}

// The payment and the upgrade it buys are one step: closing the screen (or a save) at any
// moment after the press finds both.
TEST_F(CastleUpgradeScreenTest, ClosingDuringAnUpgradeKeepsWhatWasPaidFor) {
  Gold() = 100;
  // The first press makes 4 of 5 and the second completes the level, so both kinds of upgrade are
  // interrupted with 100 gold.
  record().castleUpgradesCount = 3;
  Start();
  int levelUps = 0;
  gm->castleLevelUpEvent.AddListener([&] { ++levelUps; });
  Open();

  ASSERT_TRUE(Press(*castleUpgrade));
  // Read before another frame has run: the count has to go up in the press itself.
  EXPECT_EQ(record().castleUpgradesCount, 4);
  RunSeconds(0.1f);
  castleScreen->Disable();
  EXPECT_FALSE(castleScreen->gameObject().activeSelf());
  EXPECT_FALSE(castleScreen->isUpgrading());
  // Time goes on after closing, to show that no part of the upgrade finishes late and pays or
  // counts a second time.
  RunSeconds(1.0f);
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(record().castleUpgradesCount, 4);

  Open();
  // Four of five upgrades; the bar takes its value from the record and not from where the
  // animation was cut off.
  EXPECT_NEAR(Fill(), 0.8f, 1e-4f);
  EXPECT_TRUE(castleUpgrade->_button->interactable);
  EXPECT_FALSE(Shown(castleScreen->_sunshines));

  // The level-completing upgrade, closed at once, still raises the level.
  ASSERT_TRUE(Press(*castleUpgrade));
  castleScreen->Disable();
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(record().castleLevel, 2);
  EXPECT_EQ(record().castleUpgradesCount, 0);
  // One level-up for the two upgrades: closing must neither drop the event nor raise it again.
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(castle->hp(), 120);
  EXPECT_TRUE(Shown(castle->_parts[1]));
}

TEST_F(CastleUpgradeScreenTest, PausingRightAfterThePressSavesTheUpgrade) {
  Gold() = 50;
  Start();
  Open();
  ASSERT_TRUE(Press(*castleUpgrade));
  engine.NotifyPause(true);  // the lobby saves on pause
  // Dropping the record in memory makes the load below bring back what was saved on pause.
  SaveLoadManager::SetRecord(nullptr);
  SaveLoadManager::LoadGameData();
  EXPECT_EQ(record().castleUpgradesCount, 1);
  EXPECT_EQ(Gold(), 0);
}

TEST_F(CastleUpgradeScreenTest, ClosingDuringTheLevelUpPauseLosesNothing) {
  Gold() = 50;
  record().castleUpgradesCount = 4;
  Start();
  Open();
  ASSERT_TRUE(Press(*castleUpgrade));
  RunSeconds(0.5f);  // inside the one-second pause after "LEVEL UP"
  castleScreen->Disable();
  Open();
  // The line must be built from the record on opening, not left at the "LEVEL UP" shown when the
  // screen closed.
  EXPECT_EQ(LevelLine(), "LEVEL 2");
  EXPECT_EQ(record().castleLevel, 2);
  EXPECT_FALSE(Shown(castleScreen->_sunshines));
}

}  // namespace
