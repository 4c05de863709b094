#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Lobby/BattleAcademyButton.h"
#include "Scripts/Lobby/BattleAcademyScreen.h"
#include "game/Lobby/LobbyScreensFixture.h"

namespace {

/// The academy screen with buttons authored tent (opens at 3), archer tower (1), trap (1).
class BattleAcademyScreenTest : public LobbyScreensFixture {
 protected:
  struct Building {
    const char* name;
    int opensAt, numberInGameData;
  };

  void SetUp() override {
    LobbyScreensFixture::SetUp();
    screenGo = &Create("AcademyScreen");
    screenGo->SetActive(false);
    screen = &screenGo->AddComponent<BattleAcademyScreen>();
    list = &Create("List", screenGo);
    for (auto& b : {Building{"TENT", 3, 5}, Building{"ARCHER TOWER", 1, 0}, Building{"TRAP", 1, 2}}) AddBuilding(b);
    screen->_buildingName.Reset(&AddText(*screenGo, "Name"));
    for (int i = 0; i < 3; ++i) screen->_stars.emplace_back(&AddPicture(*screenGo, "Star" + std::to_string(i)));
    upgrade = &AddUpgradeButton(*screenGo);
    upgrade->upgradeEvent.AddListener([this] { screen->Upgrade(); });
    screen->_upgradeButton.Reset(upgrade);
    screen->_upgradeFx.Reset(&AddFx(*screenGo, "UpgradeFx"));
    lobbyUi->_battleAcademyScreen.Reset(screen);
  }

  void AddBuilding(const Building& building) {
    auto config = std::make_unique<BattleBuildingConfig>();
    config->castleLevelToOpen = building.opensAt;
    config->numberInGameData = building.numberInGameData;
    config->upgradeCost = 20;
    config->upgradeCostStep = 10;
    config->maxLevel = 30;
    auto& go = Create(building.name, list);
    auto& b = go.AddComponent<BattleAcademyButton>();
    b.config.Reset(config.get());
    b.buildingName = building.name;
    for (int i = 0; i < 3; ++i) {
      auto& view = AddPicture(*screenGo, std::string(building.name) + " view " + std::to_string(i));
      b.buildingViews.emplace_back(&view);
      screen->_buildingsViews.emplace_back(&view);
    }
    b._opened.Reset(&AddPicture(go, "Opened"));
    b._border.Reset(&AddPicture(go, "Border"));
    b._bg.Reset(&go.AddComponent<engine::Image>());
    b._levelNumber.Reset(&AddText(go, "LevelNumber"));
    b._closed.Reset(&AddPicture(go, "Closed"));
    b._levelToOpen.Reset(&AddText(go, "LevelToOpen"));
    b._bgSelectedColor = engine::Color{0.3f, 0.8f, 0.3f, 1.0f};
    screen->_buildingsButtons.emplace_back(&b);
    configs.push_back(std::move(config));
  }

  void Open() { lobbyUi->ActivateBattleAcademyScreen(true); }
  BattleAcademyButton& Named(const std::string& name) {
    for (auto& b : screen->_buildingsButtons)
      if (b->buildingName == name) return *b;
    throw std::runtime_error("no button " + name);
  }
  std::vector<bool> ViewsShown(BattleAcademyButton& b) {
    std::vector<bool> out;
    for (auto& v : b.buildingViews) out.push_back(v->activeSelf());
    return out;
  }
  std::vector<bool> StarsShown() {
    std::vector<bool> out;
    for (auto& s : screen->_stars) out.push_back(s->activeSelf());
    return out;
  }
  int& LevelOf(const std::string& name) {
    return SaveLoadManager::GameData->battleBuildingsLevels[static_cast<size_t>(Named(name).config->numberInGameData)];
  }

  engine::GameObject* screenGo = nullptr;
  engine::GameObject* list = nullptr;
  std::vector<std::unique_ptr<BattleBuildingConfig>> configs;
  BattleAcademyScreen* screen = nullptr;
  UpgradeButton* upgrade = nullptr;
};

TEST_F(BattleAcademyScreenTest, ListIsSortedStablyByOpeningLevel) {
  Start();
  Open();
  std::vector<std::string> order;
  for (auto& b : screen->_buildingsButtons) order.push_back(b->buildingName);
  EXPECT_EQ(order, (std::vector<std::string>{"ARCHER TOWER", "TRAP", "TENT"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list->transform().GetChild(i).gameObject().name(), order[static_cast<size_t>(i)]);
  EXPECT_EQ(screen->currentBuildingsButton(), &Named("ARCHER TOWER"));
  EXPECT_EQ(screen->_buildingName->text, "ARCHER TOWER");
  EXPECT_TRUE(Named("ARCHER TOWER")._border->activeSelf());
  EXPECT_EQ(Named("ARCHER TOWER")._bg->color, Named("ARCHER TOWER")._bgSelectedColor);
  EXPECT_FALSE(Named("TRAP")._border->activeSelf());
}

TEST_F(BattleAcademyScreenTest, PricesUntilMaxLevel) {
  Named("ARCHER TOWER").config->maxLevel = 3;
  Gold() = 100;
  Start();
  Open();
  auto& archer = Named("ARCHER TOWER");
  EXPECT_EQ(upgrade->_upgradeCostText->text, "20");
  EXPECT_EQ(archer._levelNumber->text, "LVL 1");
  ASSERT_TRUE(Press(*upgrade));
  EXPECT_TRUE(screen->_upgradeFx->isPlaying());
  EXPECT_EQ(upgrade->_upgradeCostText->text, "30");
  EXPECT_EQ(archer._levelNumber->text, "LVL 2");
  ASSERT_TRUE(Press(*upgrade));
  EXPECT_EQ(LevelOf("ARCHER TOWER"), 3);
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(archer._levelNumber->text, "MAX LVL");
  EXPECT_FALSE(upgrade->gameObject().activeSelf());
  // The next building shows the button again.
  Named("TRAP").SelectOnScreen();
  EXPECT_TRUE(upgrade->gameObject().activeSelf());
  EXPECT_EQ(upgrade->_upgradeCostText->text, "20");
}

TEST_F(BattleAcademyScreenTest, EvolutionPicturesAndStars) {
  struct Case {
    std::vector<int> evolutions;
    int level;
    std::vector<bool> views, stars;
  } cases[] = {
      {{10, 20}, 9, {true, false, false}, {true, false, false}},
      {{10, 20}, 10, {false, true, false}, {true, true, false}},
      {{10, 20}, 25, {false, false, true}, {true, true, true}},
      {{10}, 25, {true, false, false}, {true, false, false}},
  };
  Start();
  Open();
  auto& archer = Named("ARCHER TOWER");
  for (auto& c : cases) {
    archer.config->evolutionLevels = c.evolutions;
    LevelOf("ARCHER TOWER") = c.level;
    archer.SelectOnScreen();
    EXPECT_EQ(ViewsShown(archer), c.views) << c.level;
    EXPECT_EQ(StarsShown(), c.stars) << c.level;
    for (auto* other : {&Named("TRAP"), &Named("TENT")})
      EXPECT_EQ(ViewsShown(*other), (std::vector<bool>{false, false, false}));
  }
}

TEST_F(BattleAcademyScreenTest, LockedBuildingShowsItsLevelAndIgnoresPresses) {
  Start();
  Open();
  auto& tent = Named("TENT");
  EXPECT_TRUE(tent.isClosed);
  EXPECT_TRUE(tent._closed->activeSelf());
  EXPECT_FALSE(tent._opened->activeSelf());
  EXPECT_EQ(tent._levelToOpen->text, "<size=140%><sprite=\"SpritesSheet2\" index=0></size>LVL 3");
  tent.SelectOnScreen();
  EXPECT_EQ(screen->currentBuildingsButton(), &Named("ARCHER TOWER"));
  EXPECT_EQ(screen->_buildingName->text, "ARCHER TOWER");
  EXPECT_FALSE(tent._border->activeSelf());

  // Once the castle gets there, the next opening shows it at its stored level.
  SaveLoadManager::GameData->castleLevel = 3;
  lobbyUi->ActivateBattleAcademyScreen(false);
  Open();
  EXPECT_FALSE(tent.isClosed);
  EXPECT_EQ(tent._levelNumber->text, "LVL 1");
  tent.SelectOnScreen();
  EXPECT_EQ(screen->_buildingName->text, "TENT");
}

}  // namespace
