#pragma once
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Scripts/Configs/ResourceType.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Scene;
class Button;
class GameObject;
class Collider;
class NavMeshObstacle;
}  // namespace engine
class BattleAcademy;
class BattleAcademyScreen;
class Castle;
class CastleLobby;
class CastleRaid;
class CastleUpgradeScreen;
class Character;
class CharacterResourcesManager;
class CrystalsToDiamondsChanger;
class Portal;
class RaidManager;
class ResourcePoint;
class ToolsUpgradePlace;
class ToolsUpgradeScreen;
class Tower;
class Trap;
class UnitsTent;
class UnlockingZone;
class LoseScreen;
class WinScreen;

/// What the bot can see of the active scene, found once per scene and kept as references (the
/// scene's objects may die at any moment; a dead one reads as absent). It only reads: it never
/// calls an operation that changes the game.
class SceneSurvey {
 public:
  /// A battle building beside the road, with what its bars and zones show.
  struct Building {
    /// Purchase order by kind, lowest first: what kills on the road comes before what only
    /// slows or spends itself on a clock whether enemies come or not.
    static constexpr int kFirstBought = 0;  // archer towers
    static constexpr int kHitTraps = 1;     // traps that spend an activation per enemy hit
    static constexpr int kTents = 2;
    static constexpr int kBoughtLast = 3;  // hammers, ice towers, a level's own gates

    engine::GameObject* object = nullptr;  // the building, active while bought
    UnlockingZone* zone = nullptr;         // its purchase zone, active while for sale
    engine::GameObject* refill = nullptr;  // the refill pad
    ResourceType refillType = ResourceType::Stone;
    /// Resources its bar asks for to be full again; a tent asks for a fresh squad's price once
    /// its squad has lost a unit.
    int deficit = 0;
    /// Bought and working. A trap that ran out keeps its object active but hides its look and
    /// offers its zone again: that reads as for sale, not bought.
    bool bought = false;
    int rank = kBoughtLast;
    /// What the balance report counts it as: "archer", "ice", "trap", "tent" or "tower".
    const char* kind = "tower";
  };

  /// Looks the scene over again (references are re-made, so call it at a scene change and now
  /// and then, not every frame).
  void Scan(engine::Scene& scene);
  /// Fills `buildings` from the battle buildings seen at the last scan.
  std::vector<Building> Buildings() const;

  /// The character's carried amount of a resource (0 when the scene does not use it).
  int Carried(ResourceType type) const;
  /// The character's position on the ground.
  engine::Vector3 CharacterPosition() const;
  /// True when the character's harvest trigger touches this point.
  bool Touching(const ResourcePoint& point) const;
  /// True when the point stands and can be struck.
  static bool Standing(const ResourcePoint& point);
  /// True when the object of a component is in the scene and visible.
  static bool Shown(const engine::GameObject* go);
  /// True when the named button is shown and takes presses.
  static bool Pressable(const engine::Button* button);

  engine::Ref<Character> character;
  engine::Ref<CharacterResourcesManager> resources;
  std::vector<engine::Ref<ResourcePoint>> points;
  std::vector<engine::Ref<UnlockingZone>> zones;
  std::vector<engine::Ref<Tower>> towers;
  std::vector<engine::Ref<Trap>> traps;
  std::vector<engine::Ref<UnitsTent>> tents;
  engine::Ref<Castle> castle;
  engine::Ref<CastleRaid> castleRaid;
  engine::Ref<RaidManager> raidManager;
  engine::Ref<WinScreen> winScreen;
  engine::Ref<LoseScreen> loseScreen;
  /// Every obstacle to walking, switched on or not.
  std::vector<engine::Ref<engine::NavMeshObstacle>> obstacles;
  engine::Ref<engine::Button> collectButton;
  engine::Ref<engine::Button> returnButton;
  // The lobby.
  engine::Ref<Portal> portal;
  engine::Ref<CastleLobby> castleGate;
  engine::Ref<ToolsUpgradePlace> toolsPlace;
  engine::Ref<BattleAcademy> academy;
  engine::Ref<CrystalsToDiamondsChanger> changer;
  engine::Ref<CastleUpgradeScreen> castleScreen;
  engine::Ref<ToolsUpgradeScreen> toolsScreen;
  engine::Ref<BattleAcademyScreen> academyScreen;

 private:
  // Which of Scan's kinds each class is, one bit per kind, worked out once per class.
  std::unordered_map<std::type_index, uint32_t> _kindsOfClass;
};
