/*
 * Drives the academy screen through openings, selections and upgrades, and reads back what its
 * buttons, texts, pictures and stars show. Three buildings are authored with the late-opening one
 * first, so sorting has something to move. Opening the screen sorts the list, places the buttons
 * and selects the first one, while selecting a button refreshes the details from its config and
 * its level in the save record. Tests therefore change config or record first and then open or
 * select. Start has to run before the first opening.
 */
#include "engine/ui/RectTransform.h"
#include "game/Lobby/LobbyScreensFixture.h"

namespace {

/// The academy screen with buttons authored tent (opens at 3), archer tower (1), trap (1).
class BattleAcademyScreenTest : public LobbyScreensFixture {
 protected:
  void SetUp() override {
    LobbyScreensFixture::SetUp();
    BuildAcademyScreen({{"TENT", 3, 5}, {"ARCHER TOWER", 1, 0}, {"TRAP", 1, 2}});
  }

  void Open() { lobbyUi->ActivateBattleAcademyScreen(true); }
  // Searches the screen's own list by name, so it works before and after sorting. The references
  // stay good through a sort, because the list holds handles to the buttons and not the buttons
  // themselves.
  BattleAcademyButton& Named(const std::string& name) {
    for (auto& b : academyScreen->_buildingsButtons)
      if (b->buildingName == name) return *b;
    throw std::runtime_error("no button " + name);
  }
  static std::vector<bool> ShownOf(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    std::vector<bool> out;
    for (auto& o : objects) out.push_back(o->activeSelf());
    return out;
  }
  // Returns a reference into the save record, so assigning through it sets the stored level. The
  // slot comes from the building's config, not from its place in the sorted list.
  int& LevelOf(const std::string& name) {
    return record().battleBuildingsLevels[static_cast<size_t>(Named(name).config->numberInGameData)];
  }
};

// ARCHER TOWER and TRAP both open at level 1 and keep their authored order. TENT, authored first,
// opens at 3 and moves to the end.
TEST_F(BattleAcademyScreenTest, ListIsSortedStablyByOpeningLevel) {
  Start();
  Open();
  std::vector<std::string> order;
  for (auto& b : academyScreen->_buildingsButtons) order.push_back(b->buildingName);
  EXPECT_EQ(order, (std::vector<std::string>{"ARCHER TOWER", "TRAP", "TENT"}));
  // The child order under the list object has to follow the sorted list, not just the list itself.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(academyList->transform().GetChild(i).gameObject().name(), order[static_cast<size_t>(i)]);
  EXPECT_EQ(academyScreen->currentBuildingsButton(), &Named("ARCHER TOWER"));
  EXPECT_EQ(academyScreen->_buildingName->text, "ARCHER TOWER");
  EXPECT_TRUE(Named("ARCHER TOWER")._border->activeSelf());
  EXPECT_EQ(Named("ARCHER TOWER")._bg->color, Named("ARCHER TOWER")._bgSelectedColor);
  EXPECT_FALSE(Named("TRAP")._border->activeSelf());
}

TEST_F(BattleAcademyScreenTest, HandPlacedButtonsTakeTheAuthoredPlacesInSortedOrder) {
  // Places authored out of reading order: bottom-left, top-right, top-left.
  const engine::Vector2 places[] = {{-100, -50}, {100, 50}, {-100, 50}};
  int i = 0;
  // Before sorting, TENT stands bottom-left, ARCHER TOWER top-right and TRAP top-left, so no
  // button begins at the place it should end on.
  for (const char* name : {"TENT", "ARCHER TOWER", "TRAP"})
    Named(name).gameObject().AddComponent<engine::RectTransform>().SetAnchoredPosition(places[i++]);
  Start();
  // The second opening shows that placing is repeatable: sorting buttons that have already moved
  // must not shuffle them again. Reading order gives top-left to ARCHER TOWER, top-right to TRAP
  // and bottom-left to TENT.
  for (int opening = 1; opening <= 2; ++opening) {
    Open();
    auto at = [&](const char* name) {
      return Named(name).GetComponent<engine::RectTransform>()->anchoredPosition();
    };
    EXPECT_EQ(at("ARCHER TOWER"), engine::Vector2(-100, 50)) << opening;
    EXPECT_EQ(at("TRAP"), engine::Vector2(100, 50)) << opening;
    EXPECT_EQ(at("TENT"), engine::Vector2(-100, -50)) << opening;
    lobbyUi->ActivateBattleAcademyScreen(false);
  }
}

TEST_F(BattleAcademyScreenTest, PricesUntilMaxLevel) {
  // With the top level at 3 there are two upgrades to buy, for 20 and 30, which takes the 100 gold
  // down to 50.
  Named("ARCHER TOWER").config->maxLevel = 3;
  Gold() = 100;
  Start();
  Open();
  auto& archer = Named("ARCHER TOWER");
  EXPECT_EQ(academyUpgrade->_upgradeCostText->text, "20");
  EXPECT_EQ(archer._levelNumber->text, "LVL 1");
  ASSERT_TRUE(Press(*academyUpgrade));
  EXPECT_TRUE(academyScreen->_upgradeFx->isPlaying());
  EXPECT_EQ(academyUpgrade->_upgradeCostText->text, "30");
  EXPECT_EQ(archer._levelNumber->text, "LVL 2");
  ASSERT_TRUE(Press(*academyUpgrade));
  EXPECT_EQ(LevelOf("ARCHER TOWER"), 3);
  EXPECT_EQ(Gold(), 50);
  EXPECT_EQ(archer._levelNumber->text, "MAX LVL");
  EXPECT_FALSE(academyUpgrade->gameObject().activeSelf());
  // The next building shows the button again.
  Named("TRAP").SelectOnScreen();
  EXPECT_TRUE(academyUpgrade->gameObject().activeSelf());
  EXPECT_EQ(academyUpgrade->_upgradeCostText->text, "20");
}

TEST_F(BattleAcademyScreenTest, EvolutionPicturesAndStars) {
  // The first picture shows below the first threshold, and a threshold counts once the level
  // equals it: with {10, 20}, level 9 gives picture 0, level 10 picture 1 and level 25 picture 2.
  // The stars lit are one more than the picture's index. A list with a single threshold stays on
  // the first picture even at level 25.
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
    // Selecting again is what makes the screen read the thresholds and level just written.
    archer.SelectOnScreen();
    EXPECT_EQ(ShownOf(archer.buildingViews), c.views) << c.level;
    EXPECT_EQ(ShownOf(academyScreen->_stars), c.stars) << c.level;
    // Buildings that are not selected show none of their pictures.
    for (auto* other : {&Named("TRAP"), &Named("TENT")})
      EXPECT_EQ(ShownOf(other->buildingViews), (std::vector<bool>{false, false, false}));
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
  // Selecting a closed building is ignored entirely: the selection, the title and the border stay
  // with ARCHER TOWER.
  tent.SelectOnScreen();
  EXPECT_EQ(academyScreen->currentBuildingsButton(), &Named("ARCHER TOWER"));
  EXPECT_EQ(academyScreen->_buildingName->text, "ARCHER TOWER");
  EXPECT_FALSE(tent._border->activeSelf());

  // Once the castle gets there, the next opening shows it at its stored level.
  record().castleLevel = 3;
  lobbyUi->ActivateBattleAcademyScreen(false);
  Open();
  EXPECT_FALSE(tent.isClosed);
  EXPECT_EQ(tent._levelNumber->text, "LVL 1");
  tent.SelectOnScreen();
  EXPECT_EQ(academyScreen->_buildingName->text, "TENT");
}

}  // namespace
