#include "SceneSurvey.h"

#include "Scripts/Buildings/Tower.h"
#include "Scripts/Buildings/Trap.h"
#include "Scripts/Buildings/UnitsTent.h"
#include "Scripts/Configs/TowerConfig.h"
#include "Scripts/Configs/TrapConfig.h"
#include "Scripts/Configs/UnitsTentConfig.h"
#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Gameplay/Resources/CrystalsToDiamondsChanger.h"
#include "Scripts/Gameplay/Resources/ResourcePoint.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Lobby/BattleAcademy.h"
#include "Scripts/Lobby/BattleAcademyScreen.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Lobby/CastleLobby.h"
#include "Scripts/Lobby/CastleUpgradeScreen.h"
#include "Scripts/Lobby/ToolsUpgradePlace.h"
#include "Scripts/Lobby/ToolsUpgradeScreen.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/Portal.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/UI/EnduranceView.h"
#include "Scripts/UI/LoseScreen.h"
#include "Scripts/UI/WinScreen.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {
template <class T>
std::vector<Ref<T>> AllOf(Scene& scene) {
  std::vector<Ref<T>> out;
  for (T* c : scene.FindAll<T>(true)) out.emplace_back(c);
  return out;
}
template <class T>
Ref<T> FirstOf(Scene& scene) {
  return Ref<T>(scene.FindFirst<T>(true));
}
// The button on the first object below `root` with that name.
Ref<Button> ButtonNamed(Scene& scene, const char* name) {
  GameObject* go = scene.Find(name);
  return Ref<Button>(go ? go->GetComponent<Button>() : nullptr);
}
}  // namespace

void SceneSurvey::Scan(Scene& scene) {
  character = FirstOf<Character>(scene);
  resources = FirstOf<CharacterResourcesManager>(scene);
  points = AllOf<ResourcePoint>(scene);
  zones = AllOf<UnlockingZone>(scene);
  towers = AllOf<Tower>(scene);
  traps = AllOf<Trap>(scene);
  tents = AllOf<UnitsTent>(scene);
  castle = FirstOf<Castle>(scene);
  castleRaid = FirstOf<CastleRaid>(scene);
  raidManager = FirstOf<RaidManager>(scene);
  winScreen = FirstOf<WinScreen>(scene);
  loseScreen = FirstOf<LoseScreen>(scene);
  collectButton = ButtonNamed(scene, "CollectButton");
  returnButton = ButtonNamed(scene, "ReturnButton");
  portal = FirstOf<Portal>(scene);
  castleGate = FirstOf<CastleLobby>(scene);
  toolsPlace = FirstOf<ToolsUpgradePlace>(scene);
  academy = FirstOf<BattleAcademy>(scene);
  changer = FirstOf<CrystalsToDiamondsChanger>(scene);
  castleScreen = FirstOf<CastleUpgradeScreen>(scene);
  toolsScreen = FirstOf<ToolsUpgradeScreen>(scene);
  academyScreen = FirstOf<BattleAcademyScreen>(scene);
}

std::vector<SceneSurvey::Building> SceneSurvey::Buildings() const {
  std::vector<Building> out;
  auto add = [&](Component* c, UnlockingZone* zone, ResourcesReceiver* receiver, int deficit) {
    Building b;
    b.object = &c->gameObject();
    b.zone = zone;
    b.refill = receiver ? &receiver->gameObject() : nullptr;
    if (receiver) b.refillType = receiver->resourceType();
    b.deficit = deficit;
    out.push_back(b);
  };
  for (const auto& t : towers)
    if (Tower* tower = t.get())
      add(tower, tower->_unlockingZone.get(), tower->_resourcesReceiver.get(),
          tower->_config ? tower->_config->endurance - tower->endurance() : 0);
  for (const auto& t : traps)
    if (Trap* trap = t.get()) {
      int deficit = 0;
      if (trap->_config)
        deficit =
            (trap->_config->activationsCount - trap->activationsCount()) * trap->resourcesToAddActivation() -
            trap->receivedResources();
      add(trap, trap->_unlockingZone.get(), trap->_resourcesReceiver.get(), deficit);
    }
  for (const auto& t : tents)
    if (UnitsTent* tent = t.get()) {
      // The tent's bar shows while its squad is gone and more resources are asked for.
      const bool asking = tent->_enduranceBar && tent->_enduranceBar->gameObject().activeInHierarchy();
      const int deficit =
          asking && tent->_config ? tent->_config->additionalUnitsCost - tent->needResources() : 0;
      add(tent, tent->_unlockingZone.get(), tent->_resourcesReceiver.get(), deficit);
    }
  return out;
}

int SceneSurvey::Carried(ResourceType type) const {
  if (!resources) return 0;
  for (const auto& r : resources->_characterResources)
    if (r && r->resourceType() == type) return r->count();
  return 0;
}

Vector3 SceneSurvey::CharacterPosition() const {
  return character ? character->transform().position() : Vector3(0.0f);
}

bool SceneSurvey::Touching(const ResourcePoint& point) const {
  if (!character) return false;
  for (const auto& p : character->collidingResources())
    if (p.get() == &point) return true;
  return false;
}

bool SceneSurvey::Standing(const ResourcePoint& point) {
  return point.gameObject().activeInHierarchy() && point._collider && point._collider->enabled() &&
         point.hitsTaken() < point.maxHits();
}

bool SceneSurvey::Shown(const GameObject* go) {
  return go && go->activeInHierarchy() && !go->destroyQueued();
}

bool SceneSurvey::Pressable(const Button* button) {
  return button && Shown(&button->gameObject()) && button->IsInteractable();
}
