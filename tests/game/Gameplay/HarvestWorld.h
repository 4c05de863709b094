#pragma once
#include <map>
#include <memory>
#include <vector>

#include "Scripts/Configs/CharacterConfig.h"
#include "Scripts/Configs/CharacterToolConfig.h"
#include "Scripts/Configs/ResourceConfig.h"
#include "Scripts/Configs/ResourcesData.h"
#include "Scripts/GameManager.h"
#include "Scripts/Gameplay/Character/CameraFollow.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterAnimatorController.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Character/CharacterTool.h"
#include "Scripts/Gameplay/Resources/ResourceItem.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "Scripts/Managers/ReferencesRegistrator.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "engine/animation/Animator.h"
#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/VirtualJoystick.h"
#include "support/GameFixture.h"

/// A small harvesting world built in code: the game manager and its registry, a joystick, the
/// character with its tools, animator, attack effect, harvest trigger and carried resources,
/// and any resource points a test adds before Begin(). Numbers are round so that tests can
/// count strikes: tools deal 10 (axe), 15 (pickaxe) and 5 (sickle) at level 1.
class HarvestWorld : public GameFixture {
 protected:
  void SetUp() override;

  /// Adds a point of `parts` parts at `position`; points added after Begin() are neither
  /// registered nor initialised.
  ResourcePoint& AddPoint(ResourceType type, engine::Vector3 position, int parts = 3,
                          bool saveProgress = false);
  /// Makes the scene live and runs its first frame.
  void Begin();
  /// Pushes the joystick (the runner's scripted axis).
  void Push(engine::Vector2 d) { engine::Input::SetScriptedAxis(d); }
  /// Number of pickups alive in the scene.
  int Pickups() const;
  /// Number of live objects with that name.
  int Count(const std::string& name) const;
  /// The pickup template for a type, made on first use.
  engine::Template& PickupTemplate(ResourceType type);

  engine::Scene* scene = nullptr;
  engine::GameObject* characterObject = nullptr;
  Character* character = nullptr;
  CharacterAnimatorController* animatorController = nullptr;
  engine::Animator* animator = nullptr;
  engine::ParticleSystem* attackFx = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::GameObject* harvestTrigger = nullptr;
  engine::GameObject* axeModel = nullptr;
  engine::GameObject* pickaxeModel = nullptr;
  engine::GameObject* sickleModel = nullptr;
  CharacterResourcesManager* resources = nullptr;
  std::map<ResourceType, CharacterResource*> carried;
  engine::VirtualJoystick* joystick = nullptr;
  GlobalUIManager* ui = nullptr;
  ReferencesRegistrator* registrator = nullptr;

  std::unique_ptr<CharacterConfig> characterConfig;
  std::map<CharacterToolType, std::unique_ptr<CharacterToolConfig>> toolConfigs;
  std::unique_ptr<ResourceConfig> pointConfig;
  std::unique_ptr<ResourcesData> resourcesData;
  std::vector<std::unique_ptr<engine::Material>> materials;
  std::map<ResourceType, std::unique_ptr<engine::Template>> pickupTemplates;
  std::unique_ptr<engine::Template> hitFxTemplate;
  std::unique_ptr<engine::Template> thrownTemplate;
  std::vector<ResourcePoint*> points;
};
