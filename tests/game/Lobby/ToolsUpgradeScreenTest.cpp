/*
 * Plays the tools upgrade screen against a saved record. A test sets gold and upgrade counts, then
 * calls Start() and Open(), and reads the texts, pictures and colours that result. Selecting a
 * tool button decides which tool the one shared upgrade button acts on; pressing that button takes
 * gold and raises the tool's count in the record.
 */
#include "game/Lobby/LobbyScreensFixture.h"

namespace {

/// The character's three tools and the tools screen listing them axe, pickaxe, sickle, all on
/// one tool configuration: price 10 + 5 per level, damage 4 + 2 per upgrade, three upgrades.
class ToolsUpgradeScreenTest : public LobbyScreensFixture {
 protected:
  // BuildToolsScreen() has to come before the values, since they are written into the
  // configuration that the screen's tools share.
  void SetUp() override {
    LobbyScreensFixture::SetUp();
    BuildToolsScreen();
    toolConfig->startDamage = 4;
    toolConfig->damagePerUpgrade = 2;
    toolConfig->upgradeCost = 10;
    toolConfig->upgradeCostStep = 5;
    toolConfig->maxUpgrades = 3;
  }

  void Open() { lobbyUi->ActivateToolsUpgradeScreen(true); }
  ToolsUpgradeButton& ButtonOf(int i) { return *toolsScreen->_toolsButtons[static_cast<size_t>(i)]; }
  /// The one tool picture shown (-1 none, -2 several).
  int ShownPicture() const {
    // The first active picture stores its index and a second one turns it into -2. Further ones
    // keep -2, because shown is no longer -1.
    int shown = -1;
    for (size_t i = 0; i < toolsScreen->_toolsView.size(); ++i)
      if (toolsScreen->_toolsView[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }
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
  // More than the 45 that all three upgrades cost, so only the maximum level can end the sequence.
  Gold() = 100;
  Start();
  Open();
  // Each row is the state before a press: after one upgrade the price is 10 + 5 = 15 and the
  // damage 4 + 2 = 6.
  struct Step {
    std::string price, level, damage;
  } steps[] = {{"10", "LEVEL 1", "4"}, {"15", "LEVEL 2", "6"}, {"20", "LEVEL 3", "8"}};
  for (auto& s : steps) {
    EXPECT_EQ(toolsUpgrade->_upgradeCostText->text, s.price);
    EXPECT_EQ(toolsScreen->_toolLevel->text, s.level);
    EXPECT_EQ(toolsScreen->_toolDamage->text, "DAMAGE: <color=#FFE60A>" + s.damage + "</color>");
    EXPECT_TRUE(toolsUpgrade->gameObject().activeSelf());
    // Stopped first, so that the effect playing afterwards can only come from this press.
    toolsScreen->_upgradeFx->Stop();
    ASSERT_TRUE(Press(*toolsUpgrade)) << s.level;
    EXPECT_TRUE(toolsScreen->_upgradeFx->isPlaying());
  }
  EXPECT_EQ(Gold(), 100 - 10 - 15 - 20);
  EXPECT_EQ(record().toolsUpgradesCount[0], 3);
  EXPECT_EQ(toolsScreen->_toolLevel->text, "MAX LEVEL");
  EXPECT_EQ(toolsScreen->_toolDamage->text, "DAMAGE: <color=#FFE60A>10</color>");
  EXPECT_FALSE(toolsUpgrade->gameObject().activeSelf());
}

TEST_F(ToolsUpgradeScreenTest, SelectingShowsTheToolsNameAndPicture) {
  Start();
  Open();
  // Pictures are not in button order: button 1 shows picture 0 and button 0 shows picture 1. The
  // axe comes last because opening already selects it.
  struct Case {
    int button;
    const char* name;
    int picture;
  } cases[] = {{2, "SICKLE", 2}, {1, "PICKAXE", 0}, {0, "AXE", 1}};
  for (auto& c : cases) {
    ButtonOf(c.button).SelectOnScreen();
    EXPECT_EQ(toolsScreen->_toolName->text, c.name);
    EXPECT_EQ(ShownPicture(), c.picture) << c.name;
    EXPECT_EQ(toolsScreen->currentButton(), &ButtonOf(c.button));
    for (int i = 0; i < 3; ++i) {
      const bool selected = i == c.button;
      EXPECT_EQ(ButtonOf(i).transform().localScale().x, selected ? 0.45f : 0.4f);
      EXPECT_EQ(ButtonOf(i)._border->color,
                selected ? ButtonOf(i)._borderSelectedColor : ButtonOf(i)._borderDefaultColor);
      EXPECT_EQ(ButtonOf(i)._bg->color,
                selected ? ButtonOf(i)._bgSelectedColor : ButtonOf(i)._bgDefaultColor);
    }
  }
}

TEST_F(ToolsUpgradeScreenTest, EachOpeningSelectsTheFirstTool) {
  // Two upgrades on the second tool read as LEVEL 3, which tells it apart from the first tool's
  // LEVEL 1 after reopening.
  record().toolsUpgradesCount = {0, 2, 0};
  Start();
  Open();
  ButtonOf(1).SelectOnScreen();
  EXPECT_EQ(toolsScreen->_toolLevel->text, "LEVEL 3");
  lobbyUi->ActivateToolsUpgradeScreen(false);
  Open();
  EXPECT_EQ(toolsScreen->currentButton(), &ButtonOf(0));
  EXPECT_EQ(toolsScreen->_toolName->text, "AXE");
  EXPECT_EQ(toolsScreen->_toolLevel->text, "LEVEL 1");
}

TEST_F(ToolsUpgradeScreenTest, UpgradeGoesToTheSelectedToolOnly) {
  // Pays for exactly one upgrade. The next costs 15 with 0 left, so the button stays visible but
  // cannot be pressed.
  Gold() = 10;
  Start();
  Open();
  ButtonOf(2).SelectOnScreen();
  ASSERT_TRUE(Press(*toolsUpgrade));
  EXPECT_EQ(record().toolsUpgradesCount, (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(toolsScreen->_toolName->text, "SICKLE");
  EXPECT_EQ(toolsUpgrade->_upgradeCostText->text, "15");
  EXPECT_FALSE(toolsUpgrade->_button->interactable);  // nothing left
}

}  // namespace
