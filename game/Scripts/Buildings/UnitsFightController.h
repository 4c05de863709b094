#pragma once
#include <vector>

#include "Scripts/Buildings/FightArea.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class Enemy;
class Unit;
class UnitsTent;

/// The fight area of a units tent, a trigger volume across the road: pairs each enemy that
/// walks in with a free unit and, once the squad is out, drives the pairs' blows, re-pairs or
/// releases enemies whose unit died, and tells the tent when its whole squad is lost.
class UnitsFightController : public FightArea {
 public:
  engine::Ref<UnitsTent> _unitsTent;
  /// How far in front of its unit a paired enemy stops.
  float _pairDistance = 8.0f;

  /// Seconds of the wait after each phase of the fighting routine.
  static constexpr float kPhaseWait = 0.1f;

  void Init() override;

  const std::vector<engine::Ref<Enemy>>& fightEnemies() const { return _fightEnemies; }
  int nullUnitsCount() const { return _nullUnitsCount; }

  static void Bind(engine::Binder<UnitsFightController>& b);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine Fighting();
  /// The first live unit of the squad that is ready to fight, in index order.
  Unit* GetFreeUnit() const;
  void SetFightPair(Enemy& enemy, Unit& unit);
  void UnitsPhase();
  void EnemiesPhase();
  void SquadCheck();

  std::vector<engine::Ref<Enemy>> _fightEnemies;
  int _nullUnitsCount = 0;
};
