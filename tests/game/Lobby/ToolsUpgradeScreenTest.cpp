#include "Scripts/Configs/CharacterToolConfig.h"
#include "Scripts/Gameplay/Character/CharacterTool.h"
#include "Scripts/Lobby/ToolsUpgradeButton.h"
#include "Scripts/Lobby/ToolsUpgradeScreen.h"
#include "game/Lobby/LobbyScreensFixture.h"

namespace {

/// The character's three tools and the tools screen listing them axe, pickaxe, sickle.
class ToolsUpgradeScreenTest : public LobbyScreensFixture {
 protected:
  void SetUp() override {
    LobbyScreensFixture::SetUp();
    toolConfig = std::make_unique<CharacterToolConfig>();
    toolConfig->startDamage = 4;
    toolConfig->damagePerUpgrade = 2;
    toolConfig->upgradeCost = 10;
    toolConfig->upgradeCostStep = 5;
    toolConfig->maxUpgrades = 3;

    auto& characterGo = Create("Character");
    character = &characterGo.AddComponent<Character>();
    character->canMove = false;  // no joystick here
    const CharacterToolType types[] = {CharacterToolType::Axe, CharacterToolType::Pickaxe, CharacterToolType::Sickle};
    for (int i = 0; i < 3; ++i) {
      auto& tool = Create("Tool", &characterGo).AddComponent<CharacterTool>();
      tool.toolType = types[i];
      tool.config.Reset(toolConfig.get());
      tool.numberInGameData = i;
      character->_characterTools.emplace_back(&tool);
    }
    Link(character);

    auto& screenGo = Create("ToolsScreen");
    screenGo.SetActive(false);
    screen = &screenGo.AddComponent<ToolsUpgradeScreen>();
    for (CharacterToolType type : types) {
      auto& go = Create("ToolButton", &screenGo);
      auto& b = go.AddComponent<ToolsUpgradeButton>();
      b._toolType = type;
      b._border.Reset(&Create("Border", &go).AddComponent<engine::Image>());
      b._bg.Reset(&Create("Bg", &go).AddComponent<engine::Image>());
      b._toolIcon.Reset(&Create("Icon", &go).AddComponent<engine::Image>());
      b._borderSelectedColor = engine::Color{1.0f, 0.8f, 0.0f, 1.0f};
      b._bgSelectedColor = engine::Color{0.2f, 0.6f, 1.0f, 1.0f};
      b._toolIconSelectedColor = engine::Color{1.0f, 1.0f, 0.5f, 1.0f};
      screen->_toolsButtons.emplace_back(&b);
    }
    for (const char* name : {"PickaxePicture", "AxePicture", "SicklePicture"})
      screen->_toolsView.emplace_back(&AddPicture(screenGo, name));
    screen->_toolName.Reset(&AddText(screenGo, "Name"));
    screen->_toolLevel.Reset(&AddText(screenGo, "Level"));
    screen->_toolDamage.Reset(&AddText(screenGo, "Damage"));
    upgrade = &AddUpgradeButton(screenGo);
    upgrade->upgradeEvent.AddListener([this] { screen->UpgradeCurrentTool(); });
    screen->_upgradeButton.Reset(upgrade);
    screen->_upgradeFx.Reset(&AddFx(screenGo, "UpgradeFx"));
    lobbyUi->_toolsUpgradeScreen.Reset(screen);
  }

  void Open() { lobbyUi->ActivateToolsUpgradeScreen(true); }
  ToolsUpgradeButton& ButtonOf(int i) { return *screen->_toolsButtons[static_cast<size_t>(i)]; }
  int ShownPicture() const {
    int shown = -1;
    for (size_t i = 0; i < screen->_toolsView.size(); ++i)
      if (screen->_toolsView[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }

  std::unique_ptr<CharacterToolConfig> toolConfig;
  Character* character = nullptr;
  ToolsUpgradeScreen* screen = nullptr;
  UpgradeButton* upgrade = nullptr;
};

TEST_F(ToolsUpgradeScreenTest, ButtonsFindTheCharactersToolOfTheirType) {
  Start();
  Open();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(ButtonOf(i).characterTool);
    EXPECT_EQ(ButtonOf(i).characterTool->toolType, ButtonOf(i).toolType());
  }
}

TEST_F(ToolsUpgradeScreenTest, PricesRiseWithTheLevelUntilMaxLevel) {
  Gold() = 100;
  Start();
  Open();
  struct Step {
    std::string price, level, damage;
  } steps[] = {{"10", "LEVEL 1", "4"}, {"15", "LEVEL 2", "6"}, {"20", "LEVEL 3", "8"}};
  for (auto& s : steps) {
    EXPECT_EQ(upgrade->_upgradeCostText->text, s.price);
    EXPECT_EQ(screen->_toolLevel->text, s.level);
    EXPECT_EQ(screen->_toolDamage->text, "DAMAGE: <color=#FFE60A>" + s.damage + "</color>");
    EXPECT_TRUE(upgrade->gameObject().activeSelf());
    screen->_upgradeFx->Stop();
    ASSERT_TRUE(Press(*upgrade)) << s.level;
    EXPECT_TRUE(screen->_upgradeFx->isPlaying());
  }
  EXPECT_EQ(Gold(), 100 - 10 - 15 - 20);
  EXPECT_EQ(SaveLoadManager::GameData->toolsUpgradesCount[0], 3);
  EXPECT_EQ(screen->_toolLevel->text, "MAX LEVEL");
  EXPECT_EQ(screen->_toolDamage->text, "DAMAGE: <color=#FFE60A>10</color>");
  EXPECT_FALSE(upgrade->gameObject().activeSelf());
}

TEST_F(ToolsUpgradeScreenTest, SelectingShowsTheToolsNameAndPicture) {
  Start();
  Open();
  struct Case {
    int button;
    const char* name;
    int picture;
  } cases[] = {{2, "SICKLE", 2}, {1, "PICKAXE", 0}, {0, "AXE", 1}};
  for (auto& c : cases) {
    ButtonOf(c.button).SelectOnScreen();
    EXPECT_EQ(screen->_toolName->text, c.name);
    EXPECT_EQ(ShownPicture(), c.picture) << c.name;
    EXPECT_EQ(screen->currentButton(), &ButtonOf(c.button));
    for (int i = 0; i < 3; ++i) {
      const bool selected = i == c.button;
      EXPECT_EQ(ButtonOf(i).transform().localScale().x, selected ? 0.45f : 0.4f);
      EXPECT_EQ(ButtonOf(i)._border->color, selected ? ButtonOf(i)._borderSelectedColor : ButtonOf(i)._borderDefaultColor);
      EXPECT_EQ(ButtonOf(i)._bg->color, selected ? ButtonOf(i)._bgSelectedColor : ButtonOf(i)._bgDefaultColor);
    }
  }
}

TEST_F(ToolsUpgradeScreenTest, EachOpeningSelectsTheFirstTool) {
  SaveLoadManager::GameData->toolsUpgradesCount = {0, 2, 0};
  Start();
  Open();
  ButtonOf(1).SelectOnScreen();
  EXPECT_EQ(screen->_toolLevel->text, "LEVEL 3");
  lobbyUi->ActivateToolsUpgradeScreen(false);
  Open();
  EXPECT_EQ(screen->currentButton(), &ButtonOf(0));
  EXPECT_EQ(screen->_toolName->text, "AXE");
  EXPECT_EQ(screen->_toolLevel->text, "LEVEL 1");
}

TEST_F(ToolsUpgradeScreenTest, UpgradeGoesToTheSelectedToolOnly) {
  Gold() = 10;
  Start();
  Open();
  ButtonOf(2).SelectOnScreen();
  ASSERT_TRUE(Press(*upgrade));
  EXPECT_EQ(SaveLoadManager::GameData->toolsUpgradesCount, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(screen->_toolName->text, "SICKLE");
  EXPECT_EQ(upgrade->_upgradeCostText->text, "15");
  EXPECT_FALSE(upgrade->_button->interactable);  // nothing left
}

}  // namespace
