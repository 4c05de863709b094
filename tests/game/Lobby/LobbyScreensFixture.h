#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Lobby/UpgradeButton.h"
#include "Scripts/Managers/GameManager.h"
#include "Scripts/Managers/LobbyUIManager.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "Scripts/Configs/LevelsConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

/// A lobby built in code: game manager, lobby interface holder, the carried resources with
/// saved gold, and helpers for the pieces of the upgrade screens. Objects are created in a
/// loading scene and wake, in execution order, at Start().
class LobbyScreensFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    levels = std::make_unique<LevelsConfig>();
    levels->lobby = "Lobby";
    resourcesTable = std::make_unique<ResourcesData>();
    resourcesTable->resourcesData = {{ResourceType::Wood, "", 0}, {ResourceType::Gold, "", 3}};
    enabledSprite = std::make_unique<engine::Sprite>();
    disabledSprite = std::make_unique<engine::Sprite>();

    pending = std::make_unique<engine::Scene>("Lobby");
    pending->SetLoading(true);
    scene = pending.get();
    gm = &Create("GameManager").AddComponent<GameManager>();
    gm->levelsConfig.Reset(levels.get());
    registrator = &Create("References").AddComponent<ReferencesRegistrator>();
    lobbyUi = &Create("LobbyUI").AddComponent<LobbyUIManager>();
    Link(lobbyUi);
    auto& carried = Create("Resources");
    resources = &carried.AddComponent<CharacterResourcesManager>();
    for (ResourceType type : {ResourceType::Wood, ResourceType::Gold}) {
      auto& r = scene->CreateObject("Carried", &carried.transform()).AddComponent<CharacterResource>();
      r._resourceType = type;
      r._resourcesData.Reset(resourcesTable.get());
      r._saveData = true;
      resources->_characterResources.emplace_back(&r);
    }
    Link(resources);
  }

  engine::GameObject& Create(const std::string& name, engine::GameObject* parent = nullptr) {
    return scene->CreateObject(name, parent ? &parent->transform() : nullptr);
  }
  void Link(engine::Object* o) { registrator->_links.emplace_back(o); }

  /// Wakes the scene and runs its first frame.
  void Start() {
    engine.SetActiveScene(std::move(pending));
    engine.Frame();
  }

  engine::Text& AddText(engine::GameObject& parent, const std::string& name) {
    return Create(name, &parent).AddComponent<engine::Text>();
  }
  engine::GameObject& AddPicture(engine::GameObject& parent, const std::string& name) { return Create(name, &parent); }
  engine::ParticleSystem& AddFx(engine::GameObject& parent, const std::string& name) {
    return Create(name, &parent).AddComponent<engine::ParticleSystem>();
  }

  /// An upgrade button paying in gold, its press wired to Upgrade() as content wires it.
  UpgradeButton& AddUpgradeButton(engine::GameObject& parent) {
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
    ub._enabledTextOutlineColor = engine::Color{0.0f, 0.5f, 0.0f, 1.0f};
    ub._disabledTextOutlineColor = engine::Color{0.5f, 0.0f, 0.0f, 1.0f};
    auto& price = AddText(go, "Price");
    ub._upgradeCostText.Reset(&price);
    ub._costText.Reset(&price);
    button.onClick.AddListener([&ub] { ub.Upgrade(); });
    return ub;
  }

  int& Gold() { return SaveLoadManager::GameData->resourcesCount[3]; }
  /// Presses the button as a tap would; false when the press was ignored.
  static bool Press(UpgradeButton& b) { return b._button->Click(); }
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }
  void RunSeconds(float s) { engine.RunFor(s); }

  std::unique_ptr<LevelsConfig> levels;
  std::unique_ptr<ResourcesData> resourcesTable;
  std::unique_ptr<engine::Sprite> enabledSprite, disabledSprite;
  std::unique_ptr<engine::Scene> pending;
  engine::Scene* scene = nullptr;
  GameManager* gm = nullptr;
  ReferencesRegistrator* registrator = nullptr;
  LobbyUIManager* lobbyUi = nullptr;
  CharacterResourcesManager* resources = nullptr;
};
