/*
 * Walks the live objects of a scene once, sorts their components by class into typed references,
 * and answers questions about the game from those references. Scan has to run first, since
 * Buildings, Carried, CharacterPosition and Touching read only what it stored and give empty, zero
 * or false results without it. Standing, Shown and Pressable are static and judge the object
 * passed in as it is now. Buildings turns towers, traps and tents into one common record, so that
 * RaidRecorder can compare them from sample to sample.
 */
#include "SceneSurvey.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "Scripts/Buildings/Tower.h"
#include "Scripts/Buildings/TowerArcher.h"
#include "Scripts/Buildings/TowerIce.h"
#include "Scripts/Buildings/Trap.h"
#include "Scripts/Buildings/Unit.h"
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
#include "Scripts/Lobby/Portal.h"
#include "Scripts/Lobby/ToolsUpgradePlace.h"
#include "Scripts/Lobby/ToolsUpgradeScreen.h"
#include "Scripts/Raid/CastleRaid.h"
#include "Scripts/Raid/LoseScreen.h"
#include "Scripts/Raid/RaidManager.h"
#include "Scripts/Raid/WinScreen.h"
#include "Scripts/UI/EnduranceView.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {
// One kind of component the survey keeps: every one of them in scene order, or the first.
struct Kind {
  bool (*is)(Component&);
  std::function<void(Component&)> take;
};
template <class T>
bool Is(Component& c) {
  return dynamic_cast<T*>(&c) != nullptr;
}
// Empties the list when the kind is made, not at the first match, so a scan that finds none leaves
// no stale references. The kind holds a reference to the list and must not outlive it.
template <class T>
Kind AllOf(std::vector<Ref<T>>& out) {
  out.clear();
  return {&Is<T>, [&out](Component& c) { out.emplace_back(dynamic_cast<T*>(&c)); }};
}
template <class T>
Kind FirstOf(Ref<T>& out) {
  out = Ref<T>();
  // The flag lives inside this function object, so it lasts for one scan; Scan makes new kinds
  // each time and the first match in scene order wins again.
  return {&Is<T>, [&out, taken = false](Component& c) mutable {
            if (taken) return;
            out = Ref<T>(dynamic_cast<T*>(&c));
            taken = true;
          }};
}
// The button on the first object below `root` with that name.
Ref<Button> ButtonNamed(Scene& scene, const char* name) {
  GameObject* go = scene.Find(name);
  return Ref<Button>(go ? go->GetComponent<Button>() : nullptr);
}
}  // namespace

void SceneSurvey::Scan(Scene& scene) {
  // The order of these kinds is fixed, so which of them a class is can be worked out once
  // per class: a scan then costs a look-up per component rather than a cast per kind, and
  // visits each object once, in the order a scene search would, inactive ones included.
  std::vector<Kind> kinds;
  kinds.push_back(FirstOf(character));
  kinds.push_back(FirstOf(resources));
  kinds.push_back(AllOf(points));
  kinds.push_back(AllOf(zones));
  kinds.push_back(AllOf(towers));
  kinds.push_back(AllOf(traps));
  kinds.push_back(AllOf(tents));
  kinds.push_back(FirstOf(castle));
  kinds.push_back(FirstOf(castleRaid));
  kinds.push_back(FirstOf(raidManager));
  kinds.push_back(FirstOf(winScreen));
  kinds.push_back(FirstOf(loseScreen));
  kinds.push_back(FirstOf(portal));
  kinds.push_back(FirstOf(castleGate));
  kinds.push_back(FirstOf(toolsPlace));
  kinds.push_back(FirstOf(academy));
  kinds.push_back(FirstOf(changer));
  kinds.push_back(FirstOf(castleScreen));
  kinds.push_back(FirstOf(toolsScreen));
  kinds.push_back(FirstOf(academyScreen));
  kinds.push_back(AllOf(obstacles));
  // The masks are uint32_t and outlive the scan, so bit i must mean the same kind every time: a
  // kind added only under some condition would shift the later ones under masks already stored.
  assert(kinds.size() <= 32 && "one bit per kind");
  for (auto& o : scene.objects()) {
    if (o->destroyQueued()) continue;
    // Components on their way out are left out, as a scene search leaves them out.
    for (Component* c : o->GetComponents<Component>()) {
      // typeid gives the object's real class, not Component. A class that matches no kind keeps
      // mask 0, which also spares it the casts next time.
      auto [it, fresh] = _kindsOfClass.try_emplace(std::type_index(typeid(*c)), 0u);
      if (fresh)
        for (size_t i = 0; i < kinds.size(); ++i)
          if (kinds[i].is(*c)) it->second |= 1u << i;
      // Takes the lowest set bit, then clears it. Towers are kind 4, so a class that is only a
      // Tower has mask 16: countr_zero gives 4, and 16 & 15 ends the loop. A class of several
      // kinds is handed to each.
      for (uint32_t bits = it->second; bits; bits &= bits - 1)
        kinds[static_cast<size_t>(std::countr_zero(bits))].take(*c);
    }
  }
  collectButton = ButtonNamed(scene, "CollectButton");
  returnButton = ButtonNamed(scene, "ReturnButton");
}

// RaidRecorder counts a falling deficit on a bought building as a refill, so a change to how a
// deficit is worked out also changes the report.
std::vector<SceneSurvey::Building> SceneSurvey::Buildings() const {
  std::vector<Building> out;
  auto add = [&](Component* c, UnlockingZone* zone, ResourcesReceiver* receiver, int deficit, int rank,
                 const char* kind, bool working = true) {
    Building b;
    b.object = &c->gameObject();
    b.zone = zone;
    b.refill = receiver ? &receiver->gameObject() : nullptr;
    // Without a receiver the type keeps its default, so check refill before relying on it.
    if (receiver) b.refillType = receiver->resourceType();
    b.deficit = deficit;
    b.bought = working && Shown(b.object);
    b.rank = rank;
    b.kind = kind;
    out.push_back(b);
  };
  // The deficit is the endurance lost: 100 in the config and 70 left gives 30. Without a config it
  // is 0.
  for (const auto& t : towers)
    if (Tower* tower = t.get())
      add(tower, tower->_unlockingZone.get(), tower->_resourcesReceiver.get(),
          tower->_config ? tower->_config->endurance - tower->endurance() : 0,
          dynamic_cast<TowerArcher*>(tower) ? Building::kFirstBought : Building::kBoughtLast,
          dynamic_cast<TowerArcher*>(tower) ? "archer"
          : dynamic_cast<TowerIce*>(tower)  ? "ice"
                                            : "tower");
  for (const auto& t : traps)
    if (Trap* trap = t.get()) {
      // Missing activations times their price, less what is already paid in: 10 in the config, 7
      // now, 5 resources each and 4 received gives 3 * 5 - 4 = 11.
      int deficit = 0;
      if (trap->_config)
        deficit =
            (trap->_config->activationsCount - trap->activationsCount()) * trap->resourcesToAddActivation() -
            trap->receivedResources();
      const bool perHit = trap->_config && trap->_config->trapType == TrapType::Damage;
      add(trap, trap->_unlockingZone.get(), trap->_resourcesReceiver.get(), deficit,
          perHit ? Building::kHitTraps : Building::kBoughtLast, "trap",
          !trap->_view || trap->_view->activeSelf());
    }
  for (const auto& t : tents)
    if (UnitsTent* tent = t.get()) {
      // The bar always shows a fresh squad's price; a player pays it once the squad out there
      // has lost someone, not while it stands whole.
      const bool lost =
          tent->isUnitsSpawned && std::any_of(tent->currentUnits.begin(), tent->currentUnits.end(),
                                              [](const engine::Ref<Unit>& u) { return !u; });
      // An empty unit list counts as no loss, because any_of over nothing is false.
      const int deficit =
          lost && tent->_config ? tent->_config->additionalUnitsCost - tent->needResources() : 0;
      add(tent, tent->_unlockingZone.get(), tent->_resourcesReceiver.get(), deficit, Building::kTents,
          "tent");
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
  // Without a character this is the origin, which looks like a real position, so test character
  // first where that matters.
  return character ? character->transform().position() : Vector3(0.0f);
}

bool SceneSurvey::Touching(const ResourcePoint& point) const {
  if (!character) return false;
  for (const auto& p : character->collidingResources())
    if (p.get() == &point) return true;
  return false;
}

bool SceneSurvey::Standing(const ResourcePoint& point) {
  // The collider is tested for null before it is asked anything. With maxHits 3 a point still
  // stands after 2 hits and no longer after 3.
  return point.gameObject().activeInHierarchy() && point._collider && point._collider->enabled() &&
         point.hitsTaken() < point.maxHits();
}

bool SceneSurvey::Shown(const GameObject* go) {
  // Accepts null, and an object queued for destruction counts as gone even while it is still
  // active.
  return go && go->activeInHierarchy() && !go->destroyQueued();
}

bool SceneSurvey::Pressable(const Button* button) {
  return button && Shown(&button->gameObject()) && button->IsInteractable();
}
