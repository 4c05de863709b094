#pragma once
#include <vector>

#include "Scripts/Buildings/FightArea.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
}
class BattleBuildingConfig;
class EnduranceView;
class ResourcesReceiver;
class Unit;
class UnitsTentConfig;
class UnlockingZone;

/// The building that fights hand to hand: once bought it sends out a squad, one unit every
/// half second, each to its own guard post; when the whole squad is dead it goes back on
/// sale, and resources paid into its receiver buy a fresh squad.
class UnitsTent : public engine::Component {
 public:
  engine::Ref<UnlockingZone> _unlockingZone;
  engine::Ref<EnduranceView> _enduranceBar;
  engine::Ref<ResourcesReceiver> _resourcesReceiver;
  /// One look per evolution stage; index = stage.
  std::vector<engine::Ref<engine::GameObject>> _tentParts;
  engine::Ref<UnitsTentConfig> _config;
  /// Only evolutionLevels is read.
  engine::Ref<BattleBuildingConfig> _progressionConfig;
  /// A unit carrying Unit.
  engine::Ref<engine::Template> _unitPrefab;
  /// Guard posts; a unit faces its post's forward direction.
  std::vector<engine::Ref<engine::Transform>> _unitsPositions;
  /// The fight area across the road (a UnitsFightController).
  engine::Ref<FightArea> _unitsFightController;
  engine::Ref<engine::ParticleSystem> _destroyFx;

  /// The squad; an entry turns empty once its unit is destroyed.
  std::vector<engine::Ref<Unit>> currentUnits;
  /// True once a spawn has finished, false again when the squad is lost.
  bool isUnitsSpawned = false;

  /// Seconds between two units of a spawn.
  static constexpr float kSpawnInterval = 0.5f;

  /// Arms the bought tent and sends out its first squad.
  void Activate();
  /// Sends out a squad, one unit every kSpawnInterval.
  void SpawnUnits();
  /// The squad is lost: the tent goes back on sale.
  void ShowNeedMore();
  /// One resource paid towards a fresh squad; the receiver stops once the price is paid.
  void UpdateResourcesCount();
  /// The receiver's interval after a resource: the counter shows what is left to pay; once
  /// paid, a fresh squad comes out.
  void UpdateResourcesCountView();

  /// The record's level of this tent (from 1).
  int level() const;
  /// Damage of a unit's blow at the tent's level.
  int damage() const;
  /// A unit's hit points at the tent's level.
  int unitHp() const;
  int evolutionLevel() const { return _evolutionLevel; }
  int needResources() const { return _needResources; }

  void Validate() const override;

  static void Bind(engine::Binder<UnitsTent>& b);

 protected:
  void Awake() override;

 private:
  engine::Routine SpawnUnitsRoutine();
  /// The first free guard post, marked taken; nullptr when every post is taken.
  engine::Transform* GetFreeUnitPosition();

  int _evolutionLevel = 0;
  std::vector<bool> _freeUnitsPositions;
  int _needResources = 0;
};
