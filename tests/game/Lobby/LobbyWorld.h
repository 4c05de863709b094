#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Configs/CrystalsToDiamondsChangerConfig.h"
#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Configs/LevelsConfig.h"
#include "Scripts/Configs/ResourceConfig.h"
#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Resources/CrystalsPointLobby.h"
#include "Scripts/Gameplay/Resources/CrystalsToDiamondsChanger.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Lobby/LobbyManager.h"
#include "Scripts/Lobby/TutorialLobby.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "engine/content/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Text.h"
#include "support/GameFixture.h"

/// A small lobby built in code, one scene at a time: the game manager and its registry, a
/// character body tagged "Player" with carried resources, and whatever zones, crystal groups,
/// changer, tutorial and lobby manager a test adds before Begin(). Building a scene again
/// starts a new visit with the same record.
class LobbyWorld : public GameFixture {
 protected:
  /// An unlocking zone with every view piece, its receiver on the same object, and a count of
  /// its unlockEvent.
  struct Zone {
    UnlockingZone* zone = nullptr;
    ResourcesReceiver* receiver = nullptr;
    engine::SpriteRenderer* icon = nullptr;
    engine::Text* text = nullptr;
    engine::SpriteRenderer* ring = nullptr;
    engine::GameObject* arrow = nullptr;
    std::shared_ptr<int> opened = std::make_shared<int>(0);
    float arc() const { return ring->material().GetFloat("_Arc2", -1.0f); }
  };
  /// The tutorial's pointers, spots and the objects it shows or watches.
  struct Tutorial {
    TutorialLobby* tutorial = nullptr;
    engine::GameObject* helpArrow = nullptr;
    engine::GameObject* arrowCharacter = nullptr;
    std::vector<engine::Transform*> spots;
    engine::GameObject* castleScreen = nullptr;
    engine::BoxCollider* castleCollider = nullptr;
    engine::GameObject* portalFx = nullptr;
    engine::BoxCollider* portalCollider = nullptr;
    engine::GameObject* hint = nullptr;
  };

  void SetUp() override;
  /// Every test here expects a clean run: no callback may have thrown.
  void TearDown() override;

  /// Starts a new scene named `name` (not yet live) with the game manager and the character.
  void Build(const std::string& name = "Lobby");
  Zone AddZone(UnlockType type, engine::Vector3 at, ResourceType resource = ResourceType::Crystal);
  /// A crystal group at `at` with `points` crystal points around it, each naming the group.
  CrystalsPointLobby& AddCrystalGroup(const std::string& name, engine::Vector3 at, int points = 2);
  /// The academy and tools places (plain objects, inactive like places behind closed zones),
  /// the tutorial with spots 0 to 6 at x = 10 * index, and the lobby manager.
  LobbyManager& AddLobbyManager();
  /// Registers `o` with the game manager when the scene goes live.
  void Link(engine::Object* o) { links.push_back(o); }
  /// Makes the scene live and runs its first frame.
  void Begin();

  void Carry(ResourceType type, int count) { resources->AddResource(type, count); }
  int Carried(ResourceType type) const { return carried.at(type)->count(); }
  void WalkTo(engine::Vector3 p) {
    body->transform().SetPosition(p);
    engine.Frame();
  }
  /// Live objects of that name in the active scene.
  int Count(const std::string& name) const;

  std::unique_ptr<engine::Scene> pending;
  engine::Scene* scene = nullptr;
  GameManager* gm = nullptr;
  ReferencesRegistrator* registrator = nullptr;
  engine::GameObject* body = nullptr;
  Character* character = nullptr;
  CharacterResourcesManager* resources = nullptr;
  std::map<ResourceType, CharacterResource*> carried;
  std::vector<engine::Object*> links;

  LobbyManager* lobbyManager = nullptr;
  Tutorial tutorial;
  engine::GameObject* academy = nullptr;
  engine::GameObject* toolsPlace = nullptr;
  std::vector<CrystalsPointLobby*> groups;
  std::map<CrystalsPointLobby*, std::vector<ResourcePoint*>> groupPoints;

  std::unique_ptr<LevelsConfig> levels;
  std::unique_ptr<GlobalProgressionConfig> progression;
  std::unique_ptr<CrystalsToDiamondsChangerConfig> changerConfig;
  std::unique_ptr<ResourceConfig> pointConfig;
  std::unique_ptr<ResourcesData> resourcesData;
  std::map<ResourceType, std::unique_ptr<engine::Sprite>> resourceSprites;
  std::unique_ptr<engine::Sprite> castleSprite;
  std::unique_ptr<engine::Material> ringMaterial;
  std::unique_ptr<engine::Template> fxTemplate;
  std::unique_ptr<engine::Template> thrownTemplate;
};
