/*
 * Moves the character by joystick and runs its harvesting as a routine of timed strikes. Points in
 * reach are kept in _collidingResources, filled and emptied through AddCollidingResource and
 * RemoveCollidingResource. Update moves first, then starts a strike if the character stands still
 * beside a point. _isAttack marks a strike under way: it holds off a second start, and walking
 * clears it and stops the routine.
 */
#include "Scripts/Gameplay/Character/Character.h"

#include <algorithm>

#include "Scripts/Managers/GameFlow.h"
#include "Scripts/UI/GlobalUIManager.h"
#include "engine/content/Codec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/VirtualJoystick.h"

using engine::Ref;
using engine::Vector3;

void Character::Awake() {
  if (auto* gm = GameFlow::Instance())
    if (auto* ui = gm->GetReference<GlobalUIManager>()) _joystick = ui->virtualJoystick;
}

void Character::Update() {
  if (canMove) Move();
  // Move has already refreshed _isMoving when it ran this frame, so a stick released now can start
  // a strike at once.
  if (!_isMoving && !_collidingResources.empty() && !_isAttack)
    StartRoutine(kHarvestRoutine, TryToTakeResources());
}

void Character::Move() {
  const engine::Vector2 d = _joystick->direction();
  const Vector3 v{d.x, 0.0f, d.y};
  const float dt = engine::Time::deltaTime();
  // Applied also below the threshold, so a barely pushed stick still creeps.
  _navigationAgent->Move(v * _characterConfig->movementSpeed * dt);
  // The length of the whole deflection counts: (0.06, 0.06) is about 0.085 long and stays below
  // 0.1. The test also keeps a zero vector out of Normalized and LookRotation.
  if (engine::Vec3::Magnitude(v) > kMoveThreshold) {
    engine::Transform& t = transform();
    const engine::Quaternion target =
        engine::Quat::LookRotation(engine::Vec3::Normalized(v), engine::Vec3::up);
    t.SetRotation(engine::Quat::RotateTowards(t.rotation(), target, _characterConfig->rotationSpeed * dt));
    _animatorController->SetRunning(true);
    _isMoving = true;
    // Walking off during the wind-up cancels the strike before it deals damage. The flag has to be
    // cleared here because the stopped routine no longer reaches its own reset.
    if (_isAttack) {
      _isAttack = false;
      StopRoutine(kHarvestRoutine);
      _attackFx->Stop();
    }
  } else {
    // A strike under way keeps its animation and tool model until it ends.
    if (!_isAttack) _animatorController->SetRunning(false);
    _isMoving = false;
  }
}

void Character::Stop() {
  _animatorController->SetRunning(false);
}

void Character::AddCollidingResource(Harvestable* point) {
  // A point is listed once however often it is reported, so one strike cannot hit it twice.
  for (auto& r : _collidingResources)
    if (r.get() == point) return;
  _collidingResources.emplace_back(point);
}

void Character::RemoveCollidingResource(Harvestable* point) {
  auto it = std::find_if(_collidingResources.begin(), _collidingResources.end(),
                         [point](const Ref<Harvestable>& r) { return r.get() == point; });
  if (it != _collidingResources.end()) _collidingResources.erase(it);
}

// Plays the wind-up for the newest point, waits, then hits the points in reach with that one tool.
// It starts itself again while unspent points remain.
engine::Routine Character::TryToTakeResources() {
  _isAttack = true;
  // Points destroyed since the last strike must go first, since back() is dereferenced below.
  engine::RemoveDestroyed(_collidingResources);
  if (!_collidingResources.empty()) {
    switch (_collidingResources.back()->resourceType()) {
      case ResourceType::Wood:
        _animatorController->SetAttackAxe();
        _currentTool = CharacterToolType::Axe;
        break;
      case ResourceType::Stone:
      case ResourceType::Crystal:
      case ResourceType::Diamond:
        _animatorController->SetAttackPickaxe();
        _currentTool = CharacterToolType::Pickaxe;
        break;
      case ResourceType::Wheat:
        _animatorController->SetAttackSickle();
        _currentTool = CharacterToolType::Sickle;
        break;
      // No animation is triggered for gold, and _currentTool keeps its previous value.
      case ResourceType::Gold:
        break;
    }
  }
  co_await engine::WaitSeconds{kStrikeDelay};
  // The state may have changed during the wait, so movement is tested again before damage is
  // dealt.
  if (_isMoving) {
    _isAttack = false;
    co_return;
  }
  _attackFx->Play();
  engine::RemoveDestroyed(_collidingResources);
  // A strike can end the point it hits, and a point's exit can land while we walk the list.
  auto inReach = _collidingResources;
  for (auto& point : inReach)
    if (point) TakeResource(*point);
  // Spent points are dropped here as well as on trigger exit, otherwise they would keep the
  // strikes going.
  std::erase_if(_collidingResources,
                [](const Ref<Harvestable>& p) { return !p || p->hitsTaken() >= p->maxHits(); });
  if (!_collidingResources.empty()) {
    // _isAttack stays true across the restart, so Update does not start a strike of its own in
    // between.
    StartRoutine(kHarvestRoutine, TryToTakeResources());
    co_return;
  }
  _animatorController->SetIdle();
  _isAttack = false;
}

void Character::TakeResource(Harvestable& point) {
  // The tool is dereferenced unchecked, relying on Validate having found one for each tool type.
  point.GetResourcesToPlayer(GetCurrentTool()->damage());
}

CharacterTool* Character::GetCurrentTool() const {
  // With two tools of one type, the first in the list is used.
  for (auto& tool : _characterTools)
    if (tool && tool->toolType == _currentTool) return tool.get();
  return nullptr;
}

void Character::Validate() const {
  const std::string at = gameObject().path() + ": ";
  for (CharacterToolType type :
       {CharacterToolType::Axe, CharacterToolType::Pickaxe, CharacterToolType::Sickle}) {
    int found = 0;
    for (auto& tool : _characterTools)
      if (tool && tool->toolType == type) ++found;
    if (found == 0)
      throw engine::ContentError(at + "_characterTools: needs one tool of each type, there is no " +
                                 std::string(engine::EnumName(type)));
  }
  if (!_characterConfig)
    throw engine::ContentError(at + "_characterConfig: no character configuration is set");
  if (!_navigationAgent) throw engine::ContentError(at + "_navigationAgent: no navigation agent is set");
  if (!_animatorController)
    throw engine::ContentError(at + "_animatorController: no animator controller is set");
  if (!_attackFx) throw engine::ContentError(at + "_attackFx: no attack effect is set");
}

void Character::Bind(engine::Binder<Character>& b) {
  b.Field("_characterConfig", &Character::_characterConfig);
  b.Field("_navigationAgent", &Character::_navigationAgent);
  b.Field("_animatorController", &Character::_animatorController);
  b.Field("_characterTools", &Character::_characterTools);
  b.Field("_attackFx", &Character::_attackFx);
  b.Field("canMove", &Character::canMove);
  b.Property("isMoving", &Character::isMoving);
  b.Property("isAttack", &Character::isAttack);
  b.Property("currentTool", &Character::currentTool);
  b.Method("Stop", &Character::Stop);
}
