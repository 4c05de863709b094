/*
 * Loads a lobby scene from JSON text and checks that references, button listeners and load-time
 * validation work when they come from content and not from C++ code. The fixture writes the text
 * into a temporary content folder, registers it beside the two content roots given by macros, and
 * makes the database current, after which a test builds a scene by name. Two tests set the save
 * record first, load the scene, open a screen through the game manager and click its buttons. The
 * third feeds broken scenes to the same database and compares the exact error text.
 */
#include <filesystem>
#include <fstream>

#include "Scripts/GameManager.h"
#include "Scripts/Lobby/BattleAcademyButton.h"
#include "Scripts/Lobby/BattleAcademyScreen.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Lobby/CastleUpgradeScreen.h"
#include "Scripts/Lobby/UpgradeButton.h"
#include "engine/content/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

namespace {

// The castle screen and the academy authored as a scene file authors them: every field by
// name, the presses and the upgrade event as authored listeners of bound methods.
const char* kLobbyText = R"({"objects":[
  {"name": "GameManager", "components": [{"type": "GameManager", "levelsConfig": "@configs/levels"}]},
  {"name": "References", "components": [{"type": "ReferencesRegistrator",
    "_links": ["#ui:GlobalUIManager", "#ui:LobbyUIManager", "#resources:CharacterResourcesManager", "#castle:Castle"]}]},
  {"id": "resources", "name": "Resources",
   "components": [{"type": "CharacterResourcesManager", "_characterResources": ["#gold:CharacterResource"],
                   "_parabolicResourcePoint": "#throwPoint"}],
   "children": [{"id": "throwPoint", "name": "ThrowPoint"},{"id": "gold", "name": "Gold", "components": [{"type": "CharacterResource",
     "_resourceType": "Gold", "_resourcesData": "@configs/resources", "_saveData": true}]}]},
  {"id": "castle", "name": "Castle", "components": [{"type": "Castle", "_config": "@configs/castle", "_parts": ["#m1", "#m2", "#m3"]}],
   "children": [{"id": "m1", "name": "M1"}, {"id": "m2", "name": "M2"}, {"id": "m3", "name": "M3"}]},
  {"id": "ui", "name": "GlobalUI",
   "components": [{"type": "GlobalUIManager", "resourcesPanel": "#panel"},
                  {"type": "LobbyUIManager", "_castleUpgradeScreen": "#castleScreen", "_battleAcademyScreen": "#academyScreen"}],
   "children": [
     {"id": "panel", "name": "Panel", "components": [{"type": "ResourcesPanel"}]},
     {"id": "castleScreen", "name": "CastleUpgradeScreen", "active": false,
      "components": [{"type": "CastleUpgradeScreen", "_castleParts": ["#p1", "#p2", "#p3"],
        "_progressBar": "#bar:HpBar", "_hpText": "#hp:Text", "_levelText": "#level:Text",
        "_rewardCircle": "#circle", "_rewardLevelText": "#rewardText:Text", "_rewardIcon": "#rewardIcon:Image",
        "_sunshines": "#sun", "_upgradeButton": "#upgrade:UpgradeButton",
        "_buildingConfigs": ["@configs/building_archer_tower"],
        "_upgradeFx": "#fx:ParticleSystem", "_levelUpFx": "#levelUpFx:ParticleSystem"}],
      "children": [
        {"id": "p1", "name": "P1"}, {"id": "p2", "name": "P2"}, {"id": "p3", "name": "P3"},
        {"id": "bar", "name": "Bar", "components": [{"type": "HpBar", "_fg": "#fill:Image"}],
         "children": [{"id": "fill", "name": "Fill", "components": [{"type": "Image", "fillMethod": "Horizontal"}]}]},
        {"id": "hp", "name": "Hp", "components": [{"type": "Text"}]},
        {"id": "level", "name": "Level", "components": [{"type": "Text"}]},
        {"id": "circle", "name": "Circle", "children": [
          {"id": "rewardText", "name": "RewardText", "components": [{"type": "Text"}]},
          {"id": "rewardIcon", "name": "RewardIcon", "components": [{"type": "Image"}]}]},
        {"id": "sun", "name": "Sunshines", "active": false},
        {"id": "upgrade", "name": "UpgradeButton",
         "components": [{"type": "Image"},
                        {"type": "Button", "onClick": [{"target": "#upgrade:UpgradeButton", "method": "Upgrade"}]},
                        {"type": "UpgradeButton", "_resourceType": "Gold", "_resourcesData": "@configs/resources",
                         "_button": "#upgrade:Button", "_buttonImage": "#upgrade:Image",
                         "_upgradeCostText": "#price:Text", "_costText": "#price:Text",
                         "_enabledTextOutlineColor": "#00FF00", "_disabledTextOutlineColor": "#FF0000",
                         "upgradeEvent": [{"target": "#castleScreen:CastleUpgradeScreen", "method": "Upgrade"}]}],
         "children": [{"id": "price", "name": "Price", "components": [{"type": "Text"}]}]},
        {"id": "fx", "name": "Fx", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false}]},
        {"id": "levelUpFx", "name": "LevelUpFx", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false}]},
        {"id": "close", "name": "Close", "components": [{"type": "Button",
          "onClick": [{"target": "#castleScreen:CastleUpgradeScreen", "method": "Disable"}]}]}]},
     {"id": "academyScreen", "name": "BattleAcademyScreen", "active": false,
      "components": [{"type": "BattleAcademyScreen", "_buildingsButtons": ["#archer:BattleAcademyButton"],
        "_buildingName": "#name:Text", "_stars": ["#s1", "#s2", "#s3"], "_buildingsViews": ["#v1", "#v2", "#v3"],
        "_upgradeButton": "#academyUpgrade:UpgradeButton", "_upgradeFx": "#academyFx:ParticleSystem"}],
      "children": [
        {"id": "archer", "name": "Archer",
         "components": [{"type": "Image"},
                        {"type": "Button", "onClick": [{"target": "#archer:BattleAcademyButton", "method": "SelectOnScreen"}]},
                        {"type": "BattleAcademyButton", "config": "@configs/building_archer_tower", "buildingName": "ARCHER TOWER",
                         "buildingViews": ["#v1", "#v2", "#v3"], "_opened": "#opened", "_border": "#border",
                         "_bg": "#archer:Image", "_levelNumber": "#lvl:Text", "_closed": "#closed",
                         "_levelToOpen": "#lvlToOpen:Text", "_bgDefaultColor": "#333333", "_bgSelectedColor": "#3366FF"}],
         "children": [
           {"id": "opened", "name": "Opened", "children": [{"id": "lvl", "name": "Lvl", "components": [{"type": "Text"}]}]},
           {"id": "border", "name": "Border", "active": false},
           {"id": "closed", "name": "Closed", "children": [{"id": "lvlToOpen", "name": "LvlToOpen", "components": [{"type": "Text"}]}]}]},
        {"id": "name", "name": "Name", "components": [{"type": "Text"}]},
        {"id": "s1", "name": "S1"}, {"id": "s2", "name": "S2"}, {"id": "s3", "name": "S3"},
        {"id": "v1", "name": "V1"}, {"id": "v2", "name": "V2"}, {"id": "v3", "name": "V3"},
        {"id": "academyUpgrade", "name": "AcademyUpgrade",
         "components": [{"type": "Image"},
                        {"type": "Button", "onClick": [{"target": "#academyUpgrade:UpgradeButton", "method": "Upgrade"}]},
                        {"type": "UpgradeButton", "_resourcesData": "@configs/resources",
                         "_button": "#academyUpgrade:Button", "_buttonImage": "#academyUpgrade:Image",
                         "_upgradeCostText": "#academyPrice:Text", "_costText": "#academyPrice:Text",
                         "upgradeEvent": [{"target": "#academyScreen:BattleAcademyScreen", "method": "Upgrade"}]}],
         "children": [{"id": "academyPrice", "name": "Price", "components": [{"type": "Text"}]}]},
        {"id": "academyFx", "name": "Fx", "components": [{"type": "ParticleSystem", "playOnAwake": false, "looping": false}]}]}
   ]}
]})";

// Gives each test its own database and scene files. In the scene text, "#castle:Castle" points to
// the object with id castle and then to the Castle component on it, while "@configs/castle" names
// a configuration that has to come from one of the first two roots, because this fixture writes
// only scenes and build.json.
class LobbyScreensContentTest : public GameFixture {
 protected:
  void SetUp() override {
    // The base fixture runs first, because the folder below is made inside its dataDir.
    GameFixture::SetUp();
    // The shipped configurations, and the scene below as a file of a second content folder.
    root = dataDir / "content";
    // An output file stream does not create missing folders, so this has to come before the
    // writes. It makes content and scenes in one call.
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary that closes at the end of the statement, so the text is fully on
    // disk before the database is asked for the scene.
    std::ofstream(root / "scenes" / "Screens.json") << kLobbyText;
    // Both scene names are listed up front. The file for Bad does not exist yet; LoadError()
    // writes it when a test needs it.
    std::ofstream(root / "build.json") << R"({"startup": "Screens", "scenes": ["Screens", "Bad"]})";
    db.AddRoot(HK_CONTENT_DIR);
    db.AddRoot(HK_GENERATED_CONTENT_DIR);  // the icons the resources table names
    db.AddRoot(root.string());
    // Installs a pointer to a member of this fixture as the current database, which is why
    // TearDown() has to take it back.
    engine::AssetDatabase::SetCurrent(&db);
  }
  /// The message of the content error that loading this scene text raises, or "".
  std::string LoadError(const std::string& text) {
    // Opening the stream truncates the file, so a test can call this several times and each text
    // fully replaces the one before.
    std::ofstream(root / "scenes" / "Bad.json") << text;
    try {
      // The built scene is discarded and never made active, so the checks tested this way have to
      // fire while the scene is being built, before any frame runs.
      db.BuildScene("Bad");
    } catch (const engine::ContentError& e) {
      // The message is copied into the returned string before the exception goes away. Only
      // content errors are turned into text; an exception of another type leaves this method and
      // fails the test.
      return e.what();
    }
    // An empty result means the scene was built without complaint, so comparing it with an
    // expected message fails.
    return "";
  }
  // Builds the main scene, makes it active and runs one frame. Tests fill the save record before
  // calling this. A content error is not caught here and ends the test.
  void Load() {
    engine.SetActiveScene(db.BuildScene("Screens"));
    engine.Frame();
  }
  void TearDown() override {
    // Clears the global pointer while db is still alive. The member is destroyed only after
    // TearDown(), and the pointer would otherwise outlast it into the next test.
    engine::AssetDatabase::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  // Looks up a component by its object's name in the active scene, so Load() has to come first,
  // and the object has to carry a T. Some names occur twice in the text, such as Price and Fx, so
  // the tests reach the price label and upgrade button through the screen's own references.
  template <class T>
  T& Find(const std::string& name) {
    engine::GameObject* go = engine.activeScene().Find(name);
    // A misspelt name ends the test with the name in the message, where a null pointer would only
    // crash.
    if (!go) throw std::runtime_error("no object " + name);
    return *go->GetComponent<T>();
  }
  std::filesystem::path root;
  engine::AssetDatabase db;
};

// Follows a purchase through two authored listeners: the button's onClick calls UpgradeButton's
// Upgrade, and its upgradeEvent then calls Upgrade on the screen. A listener bound to the wrong
// method would leave the record unchanged.
TEST_F(LobbyScreensContentTest, AuthoredCastleScreenPaysAndUpgradesThroughItsListeners) {
  // 120 covers two purchases at 50 and leaves 20, too little for a third.
  SaveLoadManager::Record().resourcesCount[3] = 120;  // gold
  Load();
  // The screen is authored inactive, so it has to be opened before its labels are checked.
  GameManager::Instance()->ActivateCastleUpgradeScreen(true);
  auto& screen = Find<CastleUpgradeScreen>("CastleUpgradeScreen");
  auto& upgrade = *screen._upgradeButton;
  EXPECT_EQ(upgrade._upgradeCostText->text, "50");
  EXPECT_EQ(screen._levelText->text, "LEVEL 1");

  // A refused click stops the test here, since the later amounts depend on it.
  ASSERT_TRUE(upgrade._button->Click());
  EXPECT_EQ(SaveLoadManager::Record().castleUpgradesCount, 1);
  // 120 - 50 = 70, so one press charges the price exactly once.
  EXPECT_EQ(SaveLoadManager::Record().resourcesCount[3], 70);
  engine.RunFor(0.5f);
  ASSERT_TRUE(upgrade._button->Click());
  engine.RunFor(0.5f);
  EXPECT_EQ(SaveLoadManager::Record().resourcesCount[3], 20);
  // With 20 left against a price of 50, the button must have turned itself off after the second
  // purchase.
  EXPECT_FALSE(upgrade._button->interactable);

  // The close button has no component of its own beyond Button; its listener calls Disable on the
  // screen, which has to switch off the whole screen object.
  engine.activeScene().Find("Close")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(screen.gameObject().activeSelf());
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Checks that the building button's onClick reaches SelectOnScreen on the same object and that the
// screen then shows its name.
TEST_F(LobbyScreensContentTest, AuthoredAcademyButtonSelectsItself) {
  SaveLoadManager::Record().castleLevel = 2;
  Load();
  GameManager::Instance()->ActivateBattleAcademyScreen(true);
  auto& screen = Find<BattleAcademyScreen>("BattleAcademyScreen");
  EXPECT_EQ(screen._buildingName->text, "ARCHER TOWER");
  // Opening the screen has already selected the building, so the name is emptied first. Without
  // this the last name check would pass even if the click did nothing.
  screen._buildingName->SetText("");
  engine.activeScene().Find("Archer")->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(screen._buildingName->text, "ARCHER TOWER");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each scene has one mistake, and the expected text gives the scene file, the object's name, the
// field and the reason. The name is used and not the id: the first object has id place but is
// reported as Tools.
TEST_F(LobbyScreensContentTest, BrokenPlacesAndCastlesFailTheLoad) {
  // The zone is listed among the children of the object that refers to it. The player spot is set,
  // so the nesting is the only thing left to report.
  const std::string zoneInside = R"({"objects":[
    {"id": "place", "name": "Tools", "components": [{"type": "ToolsUpgradePlace",
      "_globalProgressionConfig": "@configs/global_progression", "_unlockingZone": "#zone:UnlockingZone",
      "_posForPlayer": "#spot"}],
     "children": [{"id": "spot", "name": "Spot"}, {"id": "zone", "name": "Zone", "components": [{"type": "UnlockingZone"}]}]}]})";
  EXPECT_EQ(LoadError(zoneInside),
            "scenes/Bad.json: Tools: _unlockingZone: the zone must not sit inside this object");

  // Here the zone is a separate root object, which passes the nesting rule, and _posForPlayer is
  // left out.
  const std::string noSpot = R"({"objects":[
    {"id": "zone", "name": "Zone", "components": [{"type": "UnlockingZone"}]},
    {"name": "Academy", "components": [{"type": "BattleAcademy",
      "_globalProgressionConfig": "@configs/global_progression", "_unlockingZone": "#zone:UnlockingZone"}]}]})";
  EXPECT_EQ(LoadError(noSpot), "scenes/Bad.json: Academy: _posForPlayer: no player spot is set");

  // The configuration is given but _parts is absent, which counts as an empty list of models.
  const std::string noModels = R"({"objects":[
    {"name": "Castle", "components": [{"type": "Castle", "_config": "@configs/castle"}]}]})";
  EXPECT_EQ(LoadError(noModels), "scenes/Bad.json: Castle: _parts: needs at least one castle model");
}

}  // namespace
