#pragma once
#include <string>
#include <vector>

#include "Scripts/Configs/CharacterConfig.h"
#include "Scripts/Configs/CharacterToolType.h"
#include "Scripts/Gameplay/Character/CharacterAnimatorController.h"
#include "Scripts/Gameplay/Character/CharacterTool.h"
#include "Scripts/Gameplay/Character/Harvestable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class NavMeshAgent;
class ParticleSystem;
class VirtualJoystick;
}  // namespace engine

/// The player's character: walks where the joystick points (world X and Z, whatever the
/// camera does), turns towards its way, and harvests the resource points it stands next to,
/// one strike every half second with the tool that suits the last point it reached.
///
/// Authored on the character's root object, which also carries the body collider tagged
/// "Player"; the harvest trigger tagged "ResourcesTrigger" is a child.
class Character : public engine::Component {
 public:
  static constexpr const char* kHarvestRoutine = "TryToTakeResources";
  /// Joystick deflections up to this length count as standing still.
  static constexpr float kMoveThreshold = 0.1f;
  /// Seconds between the attack animation and the strike it lands.
  static constexpr float kStrikeDelay = 0.5f;

  engine::Ref<CharacterConfig> _characterConfig;
  engine::Ref<engine::NavMeshAgent> _navigationAgent;
  engine::Ref<CharacterAnimatorController> _animatorController;
  /// One tool of each type.
  std::vector<engine::Ref<CharacterTool>> _characterTools;
  /// Played at each strike.
  engine::Ref<engine::ParticleSystem> _attackFx;
  /// When false the character ignores the joystick entirely.
  bool canMove = true;

  /// The authored tools (the tools upgrade screen reads them).
  const std::vector<engine::Ref<CharacterTool>>& characterTools() const { return _characterTools; }
  /// Switches the run animation off; movement and harvest state are left as they are.
  void Stop();

  /// The harvest trigger entered a point's volume.
  void AddCollidingResource(Harvestable* point);
  /// The harvest trigger left a point's volume.
  void RemoveCollidingResource(Harvestable* point);
  /// One harvest strike; restarts itself while points stay in reach.
  engine::Routine TryToTakeResources();

  bool isMoving() const { return _isMoving; }
  bool isAttack() const { return _isAttack; }
  CharacterToolType currentTool() const { return _currentTool; }
  const std::vector<engine::Ref<Harvestable>>& collidingResources() const { return _collidingResources; }

  void Validate() const override;

  static void Bind(engine::Binder<Character>& b);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Move();
  void TakeResource(Harvestable& point);
  CharacterTool* GetCurrentTool() const;

  engine::Ref<engine::VirtualJoystick> _joystick;
  bool _isMoving = false;
  bool _isAttack = false;
  std::vector<engine::Ref<Harvestable>> _collidingResources;
  CharacterToolType _currentTool = CharacterToolType::Axe;
};
