/*
 * Builds the lobby object by object in C++, so a test can create just the screens it needs and
 * change any field before the scene wakes. SetUp() makes the scene with its managers and carried
 * resources, the Build methods add the castle, character and screens, and Start() hands the scene
 * to the engine. Building and changes to the save record belong before Start(). Screens are
 * attached to the lobby interface holder, while the managers, castle and character go through the
 * registrator's list. Configurations and sprites stay owned by the fixture, and the scene's
 * objects are reached through plain pointers.
 */
#pragma once
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Configs/CastleConfig.h"
#include "Scripts/Configs/CharacterConfig.h"
#include "Scripts/Configs/CharacterToolConfig.h"
#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterAnimatorController.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Character/CharacterTool.h"
#include "Scripts/Lobby/BattleAcademyButton.h"
#include "Scripts/Lobby/BattleAcademyScreen.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Lobby/CastleUpgradeScreen.h"
#include "Scripts/Lobby/LobbyUIManager.h"
#include "Scripts/Lobby/ToolsUpgradeButton.h"
#include "Scripts/Lobby/ToolsUpgradeScreen.h"
#include "Scripts/Lobby/UpgradeButton.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "Scripts/UI/HpBar.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VirtualJoystick.h"
#include "support/GameFixture.h"

/// A lobby built in code: game manager, lobby interface holder, the carried resources with
/// saved gold, and builders for the castle and the three screens with every piece authored.
/// Objects are created in a loading scene and wake, in execution order, at Start().
class LobbyScreensFixture : public GameFixture {
 protected:
  // This order is shared by the character's tools and the tools screen's buttons. The position is
  // also the tool's number in the save data: axe 0, pickaxe 1, sickle 2.
  static constexpr CharacterToolType kToolTypes[] = {CharacterToolType::Axe, CharacterToolType::Pickaxe,
                                                     CharacterToolType::Sickle};

  void SetUp() override {
    GameFixture::SetUp();
    levels = std::make_unique<LevelsConfig>();
    levels->lobby = "Lobby";
    resourcesTable = std::make_unique<ResourcesData>();
    // The last number in each row is the slot in the saved resource counts: wood 0, gold 3. Gold()
    // reads slot 3, so the two have to change together.
    resourcesTable->resourcesData = {{ResourceType::Wood, nullptr, 0}, {ResourceType::Gold, nullptr, 3}};
    // Two separate objects, so a test can tell the enabled picture from the disabled one by
    // address.
    enabledSprite = std::make_unique<engine::Sprite>();
    disabledSprite = std::make_unique<engine::Sprite>();

    pending = std::make_unique<engine::Scene>("Lobby");
    // Has to be set before the first object is created. Components are added first and get their
    // references afterwards, so waking at once would show them empty fields.
    pending->SetLoading(true);
    // A plain pointer to the same scene, kept because pending gives up ownership in Start().
    scene = pending.get();
    gm = &Create("GameManager").AddComponent<GameManager>();
    gm->levelsConfig.Reset(levels.get());
    registrator = &Create("References").AddComponent<ReferencesRegistrator>();
    lobbyUi = &Create("LobbyUI").AddComponent<LobbyUIManager>();
    Link(lobbyUi);
    auto& uiGo = Create("GlobalUI");
    globalUi = &uiGo.AddComponent<GlobalUIManager>();
    // The panel and the joystick are children of the global interface object, and the manager gets
    // its references to them before it is linked.
    globalUi->resourcesPanel.Reset(&Create("Panel", &uiGo).AddComponent<ResourcesPanel>());
    joystick = &Create("Joystick", &uiGo).AddComponent<engine::VirtualJoystick>();
    globalUi->virtualJoystick.Reset(joystick);
    Link(globalUi);
    auto& carried = Create("Resources");
    resources = &carried.AddComponent<CharacterResourcesManager>();
    // Wood is at index 0 and gold at index 1 in this list, which is not the save slot: gold is
    // stored under 3, and the slot comes from the resource table.
    for (ResourceType type : {ResourceType::Wood, ResourceType::Gold}) {
      auto& r = Create("Carried", &carried).AddComponent<CharacterResource>();
      r._resourceType = type;
      r._resourcesData.Reset(resourcesTable.get());
      // Ties the carried amount to the save record, so gold set through Gold() before Start() is
      // what the character holds.
      r._saveData = true;
      resources->_characterResources.emplace_back(&r);
    }
    Link(resources);
  }
  // Adds an object to the fixture's scene, at the root when no parent is given. The scene owns it,
  // so callers keep only references.
  engine::GameObject& Create(const std::string& name, engine::GameObject* parent = nullptr) {
    return scene->CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  // Adds an object to the registrator's list. This has to happen before Start(), when the
  // registrator wakes along with everything else. Screens are not linked here; they are set on
  // lobbyUi.
  void Link(engine::Object* o) { registrator->_links.emplace_back(o); }

  /// Wakes the scene and runs its first frame.
  void Start() {
    // Ownership moves to the engine and pending becomes null, so this runs once per test, after
    // all building is done. The plain pointers stay valid because the scene object itself does not
    // move.
    engine.SetActiveScene(std::move(pending));
    engine.Frame();
  }
  void RunSeconds(float s) { engine.RunFor(s); }

  engine::Text& AddText(engine::GameObject& parent, const std::string& name) {
    return Create(name, &parent).AddComponent<engine::Text>();
  }
  // A bare object with no image on it. The screens show and hide such pieces by switching the
  // object on or off, which is what Shown() reads.
  engine::GameObject& AddPicture(engine::GameObject& parent, const std::string& name) {
    return Create(name, &parent);
  }
  /// A one-shot effect that waits to be played, as the screens' effects are authored.
  engine::ParticleSystem& AddFx(engine::GameObject& parent, const std::string& name) {
    auto& fx = Create(name, &parent).AddComponent<engine::ParticleSystem>();
    fx.playOnAwake = false;
    fx.looping = false;
    return fx;
  }

  /// An upgrade button paying in gold, its press wired to Upgrade() as content wires it.
  UpgradeButton& AddUpgradeButton(engine::GameObject& parent) {
    // The three components share one object, as in authored content. The caller still has to add a
    // listener to upgradeEvent, because this method does not know which screen the purchase is
    // for.
    auto& go = Create("UpgradeButton", &parent);
    auto& ub = go.AddComponent<UpgradeButton>();
    auto& image = go.AddComponent<engine::Image>();
    auto& button = go.AddComponent<engine::Button>();
    ub._button.Reset(&button);
    ub._buttonImage.Reset(&image);
    ub._resourcesData.Reset(resourcesTable.get());
    ub._resourceType = ResourceType::Gold;
    ub._enabledButtonSprite.Reset(enabledSprite.get());
    ub._disabledButtonSprite.Reset(disabledSprite.get());
    // The two outline colours differ, dark green against dark red, so a test can tell from the
    // text which state was applied.
    ub._enabledTextOutlineColor = engine::Color{0.0f, 0.5f, 0.0f, 1.0f};
    ub._disabledTextOutlineColor = engine::Color{0.5f, 0.0f, 0.0f, 1.0f};
    auto& price = AddText(go, "Price");
    // One label serves both fields, so the price and its outline are read from the same text.
    ub._upgradeCostText.Reset(&price);
    ub._costText.Reset(&price);
    // The lambda holds a reference to the component, which is sound because the button that calls
    // it sits on the same object.
    button.onClick.AddListener([&ub] { ub.Upgrade(); });
    return ub;
  }

  /// The castle with three models, on the default configuration.
  void BuildCastle() {
    // The fixture keeps the configuration and the castle only refers to it, so a test may change
    // its values before Start().
    castleConfig = std::make_unique<CastleConfig>();
    auto& go = Create("Castle");
    castle = &go.AddComponent<Castle>();
    castle->_config.Reset(castleConfig.get());
    // Names the models Model1 to Model3. The list must not be empty, since a castle without models
    // is refused when it is loaded from content.
    for (int i = 0; i < 3; ++i) castle->_parts.emplace_back(&Create("Model" + std::to_string(i + 1), &go));
    Link(castle);
  }

  void BuildCastleScreen() {
    auto& go = Create("CastleScreen");
    // The screen starts closed and is switched off before its component is added, so a test has to
    // open it as the game does.
    go.SetActive(false);
    castleScreen = &go.AddComponent<CastleUpgradeScreen>();
    for (int i = 0; i < 3; ++i)
      castleScreen->_castleParts.emplace_back(&AddPicture(go, "Picture" + std::to_string(i + 1)));
    auto& barGo = Create("Progress", &go);
    progressBar = &barGo.AddComponent<HpBar>();
    progressBar->_fg.Reset(&Create("Fill", &barGo).AddComponent<engine::Image>());
    castleScreen->_progressBar.Reset(progressBar);
    castleScreen->_hpText.Reset(&AddText(go, "Health"));
    castleScreen->_levelText.Reset(&AddText(go, "Level"));
    // The reward text and icon are children of the circle, so hiding the circle hides both.
    auto& circle = Create("RewardCircle", &go);
    castleScreen->_rewardCircle.Reset(&circle);
    castleScreen->_rewardLevelText.Reset(&AddText(circle, "RewardLevel"));
    castleScreen->_rewardIcon.Reset(&Create("RewardIcon", &circle).AddComponent<engine::Image>());
    castleScreen->_sunshines.Reset(&AddPicture(go, "Sunshines"));
    castleUpgrade = &AddUpgradeButton(go);
    // Second half of the purchase path: the button takes the gold and then calls the screen. The
    // lambda reads castleScreen when it runs, not when it is added.
    castleUpgrade->upgradeEvent.AddListener([this] { castleScreen->Upgrade(); });
    castleScreen->_upgradeButton.Reset(castleUpgrade);
    castleScreen->_upgradeFx.Reset(&AddFx(go, "UpgradeFx"));
    castleScreen->_levelUpFx.Reset(&AddFx(go, "LevelUpFx"));
    lobbyUi->_castleUpgradeScreen.Reset(castleScreen);
  }

  /// Building configurations for the castle's reward preview, opening at the given levels,
  /// each with an icon of its own.
  void AddRewardBuildings(std::initializer_list<int> opensAt) {
    // Needs BuildCastleScreen() first, because it appends to that screen's list. Passing {2, 4}
    // adds two buildings that open at castle levels 2 and 4, and a second call adds more after
    // them.
    for (int level : opensAt) {
      auto config = std::make_unique<BattleBuildingConfig>();
      config->castleLevelToOpen = level;
      // The vector may reallocate as it grows, but it moves only the owning pointers. The sprites
      // stay where they are, so references given out earlier remain valid. Icon i belongs to
      // building i.
      rewardIcons.push_back(std::make_unique<engine::Sprite>());
      config->sprite.Reset(rewardIcons.back().get());
      castleScreen->_buildingConfigs.emplace_back(config.get());
      // Comes last because the move empties config, and its address is still needed by the line
      // above.
      rewardBuildings.push_back(std::move(config));
    }
  }

  /// The character with one tool of each type, all on one tool configuration.
  void BuildCharacter() {
    characterConfig = std::make_unique<CharacterConfig>();
    toolConfig = std::make_unique<CharacterToolConfig>();
    auto& characterGo = Create("Character");
    character = &characterGo.AddComponent<Character>();
    character->_characterConfig.Reset(characterConfig.get());
    character->_navigationAgent.Reset(&characterGo.AddComponent<engine::NavMeshAgent>());
    character->_attackFx.Reset(&AddFx(characterGo, "AttackFx"));
    auto& controller = characterGo.AddComponent<CharacterAnimatorController>();
    controller._animator.Reset(&characterGo.AddComponent<engine::Animator>());
    // Walks over the addresses of the controller's three model fields, so each gets an object of
    // its own, although all are named ToolModel.
    for (auto* model : {&controller._axe, &controller._pickAxe, &controller._sickle})
      model->Reset(&Create("ToolModel", &characterGo));
    character->_animatorController.Reset(&controller);
    for (int i = 0; i < 3; ++i) {
      auto& tool = Create("Tool", &characterGo).AddComponent<CharacterTool>();
      tool.toolType = kToolTypes[i];
      // All three tools point to the same configuration, so changing toolConfig changes every
      // tool's prices and damage at once.
      tool.config.Reset(toolConfig.get());
      // Gives each tool its own place in the save data, so upgrading the pickaxe at 1 leaves the
      // axe at 0 alone.
      tool.numberInGameData = i;
      character->_characterTools.emplace_back(&tool);
    }
    Link(character);
  }

  /// The tools screen listing the character's tools axe, pickaxe, sickle.
  void BuildToolsScreen() {
    // A test may build the character earlier to adjust it; this check then keeps a second one from
    // being created and linked.
    if (!character) BuildCharacter();
    auto& go = Create("ToolsScreen");
    go.SetActive(false);
    toolsScreen = &go.AddComponent<ToolsUpgradeScreen>();
    for (CharacterToolType type : kToolTypes) {
      auto& buttonGo = Create("ToolButton", &go);
      auto& b = buttonGo.AddComponent<ToolsUpgradeButton>();
      b._toolType = type;
      b._border.Reset(&Create("Border", &buttonGo).AddComponent<engine::Image>());
      b._bg.Reset(&Create("Bg", &buttonGo).AddComponent<engine::Image>());
      b._toolIcon.Reset(&Create("Icon", &buttonGo).AddComponent<engine::Image>());
      // Only the colours of the selected state are set. The unselected ones keep the component's
      // defaults, which a test can compare against.
      b._borderSelectedColor = engine::Color{1.0f, 0.8f, 0.0f, 1.0f};
      b._bgSelectedColor = engine::Color{0.2f, 0.6f, 1.0f, 1.0f};
      b._toolIconSelectedColor = engine::Color{1.0f, 1.0f, 0.5f, 1.0f};
      toolsScreen->_toolsButtons.emplace_back(&b);
    }
    // The pictures are in a different order from the buttons: index 0 is the pickaxe here but the
    // axe there. Nothing may pair the two lists by position.
    for (const char* name : {"PickaxePicture", "AxePicture", "SicklePicture"})
      toolsScreen->_toolsView.emplace_back(&AddPicture(go, name));
    toolsScreen->_toolName.Reset(&AddText(go, "Name"));
    toolsScreen->_toolLevel.Reset(&AddText(go, "Level"));
    toolsScreen->_toolDamage.Reset(&AddText(go, "Damage"));
    toolsUpgrade = &AddUpgradeButton(go);
    // This screen is told to upgrade whichever tool is selected, so one button serves all three
    // tools.
    toolsUpgrade->upgradeEvent.AddListener([this] { toolsScreen->UpgradeCurrentTool(); });
    toolsScreen->_upgradeButton.Reset(toolsUpgrade);
    toolsScreen->_upgradeFx.Reset(&AddFx(go, "UpgradeFx"));
    lobbyUi->_toolsUpgradeScreen.Reset(toolsScreen);
  }

  // One row of input for BuildAcademyScreen(), written as for example {"Archer", 2, 0}: the castle
  // level that opens the building, then its number in the save data. The name becomes the object's
  // name, the displayed title and the prefix of its pictures, so it should be unique within a
  // list.
  struct AcademyBuilding {
    const char* name;
    int opensAt, numberInGameData;
  };

  /// The academy screen with its buttons in the order given, each building with three
  /// pictures, priced 20 + 10 per level.
  void BuildAcademyScreen(std::initializer_list<AcademyBuilding> buildings) {
    auto& go = Create("AcademyScreen");
    go.SetActive(false);
    academyScreen = &go.AddComponent<BattleAcademyScreen>();
    // Holds only the building buttons, apart from the pictures and labels, which hang directly
    // under the screen.
    academyList = &Create("List", &go);
    for (auto& building : buildings) {
      auto config = std::make_unique<BattleBuildingConfig>();
      config->castleLevelToOpen = building.opensAt;
      config->numberInGameData = building.numberInGameData;
      config->upgradeCost = 20;
      config->upgradeCostStep = 10;
      config->maxLevel = 30;
      auto& buttonGo = Create(building.name, academyList);
      auto& b = buttonGo.AddComponent<BattleAcademyButton>();
      b.config.Reset(config.get());
      b.buildingName = building.name;
      // Each picture goes into two lists: the button's own three and the screen's list of all.
      // With two buildings the screen holds six, and the second building's are at indexes 3 to 5.
      for (int i = 0; i < 3; ++i) {
        auto& view = AddPicture(go, std::string(building.name) + " view " + std::to_string(i));
        b.buildingViews.emplace_back(&view);
        academyScreen->_buildingsViews.emplace_back(&view);
      }
      b._opened.Reset(&AddPicture(buttonGo, "Opened"));
      b._border.Reset(&AddPicture(buttonGo, "Border"));
      // Only the border starts hidden. Opened and Closed both start switched on, so the button has
      // to turn one of them off itself.
      b._border->SetActive(false);
      b._bg.Reset(&buttonGo.AddComponent<engine::Image>());
      b._levelNumber.Reset(&AddText(buttonGo, "LevelNumber"));
      b._closed.Reset(&AddPicture(buttonGo, "Closed"));
      b._levelToOpen.Reset(&AddText(buttonGo, "LevelToOpen"));
      b._bgSelectedColor = engine::Color{0.3f, 0.8f, 0.3f, 1.0f};
      academyScreen->_buildingsButtons.emplace_back(&b);
      // Keeps the configuration alive for the button that refers to it. Entries stay in the order
      // of the buttons, so index i gives building i.
      academyBuildings.push_back(std::move(config));
    }
    academyScreen->_buildingName.Reset(&AddText(go, "Name"));
    for (int i = 0; i < 3; ++i)
      academyScreen->_stars.emplace_back(&AddPicture(go, "Star" + std::to_string(i)));
    academyUpgrade = &AddUpgradeButton(go);
    academyUpgrade->upgradeEvent.AddListener([this] { academyScreen->Upgrade(); });
    academyScreen->_upgradeButton.Reset(academyUpgrade);
    academyScreen->_upgradeFx.Reset(&AddFx(go, "UpgradeFx"));
    lobbyUi->_battleAcademyScreen.Reset(academyScreen);
  }

  // The one save record the game code also uses, so a change made here is seen by the components
  // and their changes are seen by the test.
  GameData& record() { return SaveLoadManager::Record(); }
  /// The stored gold; set it before Start(), when the carried amount is read from it.
  int& Gold() { return record().resourcesCount[3]; }
  /// Presses the button as a tap would; false when the press was ignored.
  static bool Press(UpgradeButton& b) { return b._button->Click(); }
  // Reads the object's own switch, so a piece can count as shown while the screen around it is
  // closed.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }

  // Owned here and only referred to by components in the scene, so these have to stay in place
  // while the scene runs.
  std::unique_ptr<LevelsConfig> levels;
  std::unique_ptr<ResourcesData> resourcesTable;
  std::unique_ptr<engine::Sprite> enabledSprite, disabledSprite;
  // Holds the scene from SetUp() until Start(), and is null afterwards.
  std::unique_ptr<engine::Scene> pending;
  engine::Scene* scene = nullptr;
  // This and the other plain pointers belong to the scene and must not be deleted. Those set by a
  // Build method stay null until it has run.
  GameManager* gm = nullptr;
  ReferencesRegistrator* registrator = nullptr;
  LobbyUIManager* lobbyUi = nullptr;
  CharacterResourcesManager* resources = nullptr;

  std::unique_ptr<CastleConfig> castleConfig;
  Castle* castle = nullptr;
  CastleUpgradeScreen* castleScreen = nullptr;
  HpBar* progressBar = nullptr;
  UpgradeButton* castleUpgrade = nullptr;
  std::vector<std::unique_ptr<BattleBuildingConfig>> rewardBuildings;
  std::vector<std::unique_ptr<engine::Sprite>> rewardIcons;

  GlobalUIManager* globalUi = nullptr;
  engine::VirtualJoystick* joystick = nullptr;
  std::unique_ptr<CharacterConfig> characterConfig;
  std::unique_ptr<CharacterToolConfig> toolConfig;
  // Null means no character has been built yet, which BuildToolsScreen() relies on.
  Character* character = nullptr;
  ToolsUpgradeScreen* toolsScreen = nullptr;
  UpgradeButton* toolsUpgrade = nullptr;

  engine::GameObject* academyList = nullptr;
  std::vector<std::unique_ptr<BattleBuildingConfig>> academyBuildings;
  BattleAcademyScreen* academyScreen = nullptr;
  UpgradeButton* academyUpgrade = nullptr;
};
