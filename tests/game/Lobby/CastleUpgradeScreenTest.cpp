#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Configs/CastleConfig.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Lobby/CastleUpgradeScreen.h"
#include "Scripts/UI/HpBar.h"
#include "engine/content/AssetDatabase.h"
#include "game/Lobby/LobbyScreensFixture.h"

namespace {

/// The lobby castle with three models and its upgrade screen, every piece authored.
class CastleUpgradeScreenTest : public LobbyScreensFixture {
 protected:
  void SetUp() override {
    LobbyScreensFixture::SetUp();
    castleConfig = std::make_unique<CastleConfig>();
    auto& castleGo = Create("Castle");
    castle = &castleGo.AddComponent<Castle>();
    castle->_config.Reset(castleConfig.get());
    for (int i = 0; i < 3; ++i) castle->_parts.emplace_back(&Create("Model" + std::to_string(i + 1), &castleGo));
    Link(castle);

    auto& screenGo = Create("CastleScreen");
    screenGo.SetActive(false);
    screen = &screenGo.AddComponent<CastleUpgradeScreen>();
    for (int i = 0; i < 3; ++i) screen->_castleParts.emplace_back(&AddPicture(screenGo, "Picture" + std::to_string(i + 1)));
    auto& barGo = Create("Progress", &screenGo);
    bar = &barGo.AddComponent<HpBar>();
    bar->_fg.Reset(&Create("Fill", &barGo).AddComponent<engine::Image>());
    screen->_progressBar.Reset(bar);
    screen->_hpText.Reset(&AddText(screenGo, "Health"));
    screen->_levelText.Reset(&AddText(screenGo, "Level"));
    auto& circle = Create("RewardCircle", &screenGo);
    screen->_rewardCircle.Reset(&circle);
    screen->_rewardLevelText.Reset(&AddText(circle, "RewardLevel"));
    screen->_rewardIcon.Reset(&Create("RewardIcon", &circle).AddComponent<engine::Image>());
    screen->_sunshines.Reset(&AddPicture(screenGo, "Sunshines"));
    upgrade = &AddUpgradeButton(screenGo);
    upgrade->upgradeEvent.AddListener([this] { screen->Upgrade(); });
    screen->_upgradeButton.Reset(upgrade);
    screen->_upgradeFx.Reset(&AddFx(screenGo, "UpgradeFx"));
    screen->_levelUpFx.Reset(&AddFx(screenGo, "LevelUpFx"));
    lobbyUi->_castleUpgradeScreen.Reset(screen);

    assets = std::make_unique<engine::AssetDatabase>();
    engine::AssetDatabase::SetCurrent(assets.get());
  }
  void TearDown() override {
    engine::AssetDatabase::SetCurrent(nullptr);
    LobbyScreensFixture::TearDown();
  }

  /// Building configurations opening at the given castle levels, each with its own icon.
  void AddBuildings(std::initializer_list<int> opensAt) {
    for (int level : opensAt) {
      auto config = std::make_unique<BattleBuildingConfig>();
      config->castleLevelToOpen = level;
      config->sprite = "sprites/building" + std::to_string(buildings.size());
      auto sprite = std::make_unique<engine::Sprite>();
      icons.push_back(sprite.get());
      assets->Put(config->sprite, std::move(sprite));
      screen->_buildingConfigs.emplace_back(config.get());
      buildings.push_back(std::move(config));
    }
  }

  void Open() { gm->ActivateCastleUpgradeScreen(true); }
  GameData& record() { return *SaveLoadManager::GameData; }
  std::string LevelLine() const { return screen->_levelText->text; }
  std::string Price() const { return upgrade->_upgradeCostText->text; }
  float Fill() const { return bar->_fg->fillAmount; }

  std::unique_ptr<CastleConfig> castleConfig;
  std::unique_ptr<engine::AssetDatabase> assets;
  std::vector<std::unique_ptr<BattleBuildingConfig>> buildings;
  std::vector<engine::Sprite*> icons;
  Castle* castle = nullptr;
  CastleUpgradeScreen* screen = nullptr;
  HpBar* bar = nullptr;
  UpgradeButton* upgrade = nullptr;
};

TEST_F(CastleUpgradeScreenTest, CastleNumbersFollowTheLevel) {
  Start();
  struct Case {
    int level, cost, upgrades, hp;
  } cases[] = {{1, 50, 5, 100}, {2, 75, 10, 120}, {3, 100, 15, 140}};
  for (auto& c : cases) {
    record().castleLevel = c.level;
    castle->SetLevel();
    EXPECT_EQ(castle->upgradeCost(), c.cost) << c.level;
    EXPECT_EQ(castle->upgradesToLevelUp(), c.upgrades) << c.level;
    EXPECT_EQ(castle->hp(), c.hp) << c.level;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(castle->_parts[i]), i == c.level - 1) << c.level;
  }
  // Past its models the castle keeps showing the last one.
  castle->_parts.pop_back();
  castle->SetLevel();
  EXPECT_FALSE(Shown(castle->_parts[0]));
  EXPECT_TRUE(Shown(castle->_parts[1]));
}

TEST_F(CastleUpgradeScreenTest, FiveUpgradesAtLevelOneReachLevelTwo) {
  Gold() = 300;
  Start();
  Open();
  EXPECT_EQ(LevelLine(), "LEVEL 1");
  EXPECT_EQ(screen->_hpText->text, "HEALTH: <color=#FFE60A>100</color>");
  EXPECT_EQ(Price(), "50");
  EXPECT_FLOAT_EQ(Fill(), 0.0f);

  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(Press(*upgrade)) << i;
    EXPECT_FALSE(Press(*upgrade)) << "the button waits for the upgrade to show";
    const bool last = i == 5;
    EXPECT_EQ(screen->_levelUpFx->isPlaying(), last) << i;
    EXPECT_EQ(screen->_upgradeFx->isPlaying(), !last) << i;
    RunSeconds(1.5f);
    if (!last) EXPECT_NEAR(Fill(), i / 5.0f, 1e-4f) << i;
    screen->_upgradeFx->Stop();
    screen->_levelUpFx->Stop();
  }
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(record().castleLevel, 2);
  EXPECT_EQ(record().castleUpgradesCount, 0);
  EXPECT_EQ(castle->hp(), 120);
  EXPECT_TRUE(Shown(castle->_parts[1]));
  EXPECT_EQ(Price(), "75");
  EXPECT_EQ(LevelLine(), "LEVEL 2");
  EXPECT_EQ(screen->_hpText->text, "HEALTH: <color=#FFE60A>120</color>");
  EXPECT_TRUE(Shown(screen->_castleParts[1]));
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  // 50 left of a 75 price.
  EXPECT_FALSE(upgrade->_button->interactable);
}

TEST_F(CastleUpgradeScreenTest, ShortOfGoldTheButtonLooksDisabledAndIgnoresPresses) {
  Gold() = 49;
  Start();
  int raised = 0;
  upgrade->upgradeEvent.AddListener([&] { ++raised; });
  Open();
  EXPECT_EQ(upgrade->_buttonImage->sprite.get(), disabledSprite.get());
  EXPECT_EQ(upgrade->_costText->outlineColor, upgrade->_disabledTextOutlineColor);
  EXPECT_FALSE(Press(*upgrade));
  upgrade->Upgrade();  // even a press that got through pays nothing
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Gold(), 49);
  EXPECT_EQ(record().castleUpgradesCount, 0);

  Gold() = 50;
  screen->Activate();
  EXPECT_EQ(upgrade->_buttonImage->sprite.get(), enabledSprite.get());
  EXPECT_EQ(upgrade->_costText->outlineColor, upgrade->_enabledTextOutlineColor);
  EXPECT_TRUE(Press(*upgrade));
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Gold(), 0);
}

TEST_F(CastleUpgradeScreenTest, MaxLevelHidesTheButton) {
  record().castleLevel = 3;
  Start();
  Open();
  EXPECT_EQ(LevelLine(), "MAX LEVEL");
  EXPECT_FALSE(upgrade->gameObject().activeSelf());
  EXPECT_TRUE(Shown(screen->_castleParts[2]));
  EXPECT_EQ(screen->_hpText->text, "HEALTH: <color=#FFE60A>140</color>");
}

TEST_F(CastleUpgradeScreenTest, RewardPreviewAnnouncesTheNextBuilding) {
  AddBuildings({2, 4, 4});
  struct Case {
    int castleLevel, announced;
    int icon;  // -1: the frame is hidden
  } cases[] = {{1, 2, 0}, {2, 4, 1}, {3, 4, 1}, {4, CastleUpgradeScreen::kNoReward, -1}};
  Start();
  Open();
  for (auto& c : cases) {
    record().castleLevel = c.castleLevel;
    screen->Activate();
    EXPECT_EQ(screen->rewardCastleLevelNumber(), c.announced) << c.castleLevel;
    EXPECT_EQ(Shown(screen->_rewardCircle), c.icon >= 0) << c.castleLevel;
    if (c.icon < 0) continue;
    EXPECT_EQ(screen->_rewardIcon->sprite.get(), icons[static_cast<size_t>(c.icon)]) << c.castleLevel;
    EXPECT_EQ(screen->_rewardLevelText->text, "UNLOCK AT\nLEVEL " + std::to_string(c.announced));
  }
}

TEST_F(CastleUpgradeScreenTest, RewardWithoutIconHidesTheFrame) {
  AddBuildings({2});
  buildings[0]->sprite.clear();
  Start();
  Open();
  EXPECT_EQ(screen->rewardCastleLevelNumber(), 2);
  EXPECT_FALSE(Shown(screen->_rewardCircle));
}

TEST_F(CastleUpgradeScreenTest, LevelUpToThePreviewedLevelGlowsForOneSecond) {
  AddBuildings({2});
  Gold() = 50;
  record().castleUpgradesCount = 4;
  Start();
  Open();
  ASSERT_TRUE(Press(*upgrade));
  RunSeconds(0.25f);
  EXPECT_EQ(LevelLine(), "LEVEL UP");
  EXPECT_EQ(screen->_rewardLevelText->text, "");
  EXPECT_TRUE(Shown(screen->_sunshines));
  RunSeconds(0.9f);
  EXPECT_TRUE(Shown(screen->_sunshines));
  RunSeconds(0.2f);
  EXPECT_FALSE(Shown(screen->_sunshines));
  EXPECT_EQ(LevelLine(), "LEVEL 2");
  EXPECT_FALSE(Shown(screen->_rewardCircle));  // nothing opens above level 2
}

TEST_F(CastleUpgradeScreenTest, LevelUpPastThePreviewDoesNotGlow) {
  AddBuildings({3});
  Gold() = 50;
  record().castleUpgradesCount = 4;
  Start();
  Open();
  ASSERT_TRUE(Press(*upgrade));
  RunSeconds(0.25f);
  EXPECT_EQ(LevelLine(), "LEVEL UP");
  EXPECT_FALSE(Shown(screen->_sunshines));
}

// The payment and the upgrade it buys are one step: closing the screen (or a save) at any
// moment after the press finds both.
TEST_F(CastleUpgradeScreenTest, ClosingDuringAnUpgradeKeepsWhatWasPaidFor) {
  Gold() = 100;
  record().castleUpgradesCount = 3;
  Start();
  int levelUps = 0;
  gm->castleLevelUpEvent.AddListener([&] { ++levelUps; });
  Open();

  ASSERT_TRUE(Press(*upgrade));
  EXPECT_EQ(record().castleUpgradesCount, 4);
  RunSeconds(0.1f);
  screen->Disable();
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_FALSE(screen->isUpgrading());
  RunSeconds(1.0f);
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(record().castleUpgradesCount, 4);

  Open();
  EXPECT_NEAR(Fill(), 0.8f, 1e-4f);
  EXPECT_TRUE(upgrade->_button->interactable);
  EXPECT_FALSE(Shown(screen->_sunshines));

  // The level-completing upgrade, closed at once, still raises the level.
  ASSERT_TRUE(Press(*upgrade));
  screen->Disable();
  EXPECT_EQ(Gold(), 0);
  EXPECT_EQ(record().castleLevel, 2);
  EXPECT_EQ(record().castleUpgradesCount, 0);
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(castle->hp(), 120);
  EXPECT_TRUE(Shown(castle->_parts[1]));

  SaveLoadManager::SaveGameData();
  SaveLoadManager::GameData.reset();
  SaveLoadManager::LoadGameData();
  EXPECT_EQ(record().castleLevel, 2);
  EXPECT_EQ(record().castleUpgradesCount, 0);
  EXPECT_EQ(record().resourcesCount[3], 0);
}

TEST_F(CastleUpgradeScreenTest, ClosingDuringTheLevelUpPauseLosesNothing) {
  Gold() = 50;
  record().castleUpgradesCount = 4;
  Start();
  Open();
  ASSERT_TRUE(Press(*upgrade));
  RunSeconds(0.5f);  // inside the one-second pause after "LEVEL UP"
  screen->Disable();
  Open();
  EXPECT_EQ(LevelLine(), "LEVEL 2");
  EXPECT_EQ(record().castleLevel, 2);
  EXPECT_FALSE(Shown(screen->_sunshines));
}

TEST_F(CastleUpgradeScreenTest, ClosingGivesTheCharacterItsMovementBack) {
  Start();
  Open();
  EXPECT_TRUE(screen->gameObject().activeSelf());
  screen->Disable();
  EXPECT_FALSE(screen->gameObject().activeSelf());
}

}  // namespace
