/*
 * Pairs enemies with the tent's units and keeps the pairs fighting. Entering enemies are paired at
 * once by the trigger; the routine started by Init then alternates a units phase and an enemies
 * phase and checks for a lost squad. Both paths share _fightEnemies and the units' isReadyToFight
 * flags.
 */
#include "Scripts/Buildings/UnitsFightController.h"

#include "Scripts/Buildings/Unit.h"
#include "Scripts/Buildings/UnitsTent.h"
#include "Scripts/Raid/Enemy.h"
#include "engine/content/Codec.h"
#include "engine/physics/Collider.h"

void UnitsFightController::Init() {
  StartRoutine("Fighting", Fighting());
}

Unit* UnitsFightController::GetFreeUnit() const {
  if (!_unitsTent) return nullptr;
  for (auto& unit : _unitsTent->currentUnits)
    if (unit && unit->isReadyToFight) return unit.get();
  return nullptr;
}

void UnitsFightController::SetFightPair(Enemy& enemy, Unit& unit) {
  enemy.unitToAttack = &unit;
  unit.enemyToAttack = &enemy;
  // The enemy's current walk is ended before it is sent to its place in front of the unit.
  enemy.Stop();
  enemy.MoveTo(unit.transform(), unit.transform().forward() * _pairDistance, true);
  // Takes the unit out of GetFreeUnit's choice, so no second enemy is given to it.
  unit.isReadyToFight = false;
}

void UnitsFightController::OnTriggerEnter(engine::Collider& other) {
  auto* enemy = other.gameObject().GetComponent<Enemy>();
  if (!enemy) return;
  Unit* unit = GetFreeUnit();
  // An enemy that finds no free unit is not listed, so the phases leave it alone.
  if (!unit) return;
  _fightEnemies.emplace_back(enemy);
  SetFightPair(*enemy, *unit);
}

engine::Routine UnitsFightController::Fighting() {
  while (true) {
    // Ends the routine once the area is switched off; fighting resumes only through another Init.
    if (!isActiveAndEnabled()) co_return;
    UnitsPhase();
    co_await engine::WaitSeconds{kPhaseWait};
    EnemiesPhase();
    co_await engine::WaitSeconds{kPhaseWait};
    // The squad check runs straight into the next units phase: a cycle lasts two waits.
    SquadCheck();
  }
}

void UnitsFightController::UnitsPhase() {
  engine::RemoveDestroyed(_fightEnemies);
  // The squad is walked by index: an entry filled by a fresh spawn mid-walk is seen at once.
  auto& units = _unitsTent->currentUnits;
  for (size_t i = 0; i < units.size(); ++i) {
    Unit* unit = units[i].get();
    if (!unit) {
      _nullUnitsCount += 1;
    } else if (unit->enemyToAttack) {
      unit->Attack();
    } else {
      // A unit whose enemy is gone can be paired again, and may not strike until canAttack is set
      // anew.
      unit->isReadyToFight = true;
      unit->canAttack = false;
    }
  }
}

void UnitsFightController::EnemiesPhase() {
  engine::RemoveDestroyed(_fightEnemies);
  for (size_t i = 0; i < _fightEnemies.size();) {
    Enemy* enemy = _fightEnemies[i].get();
    if (enemy && enemy->unitToAttack) {
      enemy->Attack();
      ++i;
    } else if (Unit* unit = GetFreeUnit(); enemy && unit) {
      SetFightPair(*enemy, *unit);
      ++i;
    } else {
      if (enemy) enemy->MoveToPath();
      // The enemy that moves into this index waits for the next cycle.
      _fightEnemies.erase(_fightEnemies.begin() + static_cast<std::ptrdiff_t>(i));
      ++i;
    }
  }
}

void UnitsFightController::SquadCheck() {
  if (!_unitsTent->isUnitsSpawned) return;
  // A squad of three with two dead counts 2 and fights on; at 3 the tent is told.
  if (_nullUnitsCount == static_cast<int>(_unitsTent->currentUnits.size())) {
    _unitsTent->isUnitsSpawned = false;
    _unitsTent->ShowNeedMore();
  }
  // Each units phase counts from the start, so the total must not carry over.
  _nullUnitsCount = 0;
}

void UnitsFightController::Bind(engine::Binder<UnitsFightController>& b) {
  b.Field("_unitsTent", &UnitsFightController::_unitsTent);
  b.Field("_pairDistance", &UnitsFightController::_pairDistance);
  b.Property("_nullUnitsCount", &UnitsFightController::nullUnitsCount);
}
