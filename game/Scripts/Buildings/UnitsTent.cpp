/*
 * Runs a units tent from purchase to the loss of its squad and back. Awake hides the tent behind
 * its purchase zone; Activate picks the look, sizes the squad and starts a timed spawn, which
 * hands over to the fight area once the last unit is out. Resources paid in later go through
 * UpdateResourcesCount, which counts, then UpdateResourcesCountView, which shows the count and
 * spawns the paid squad. ShowNeedMore puts the tent back on sale. _needResources and the table of
 * free posts are shared by these steps and restart with each spawn.
 */
#include "Scripts/Buildings/UnitsTent.h"

#include "Scripts/Buildings/BuildingLevel.h"
#include "Scripts/Buildings/Unit.h"
#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Configs/UnitsTentConfig.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/UI/EnduranceView.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Errors.h"
#include "engine/render/ParticleSystem.h"

// Looked up on each call, so a later squad gets the level of that moment, while _evolutionLevel
// stays as Awake computed it.
int UnitsTent::level() const {
  return BuildingLevel::Of(_config->numberInGameData);
}

// Level 1 gives the plain base value: with unitsDamage 10 and unitsDamagePerLevel 5, level 3 gives
// 10 + 5 * 2 = 20.
int UnitsTent::damage() const {
  return _config->unitsDamage + _config->unitsDamagePerLevel * (level() - 1);
}

int UnitsTent::unitHp() const {
  return _config->unitsHp + _config->hpStepPerLevel * (level() - 1);
}

void UnitsTent::Awake() {
  BuildingLevel::ArmPurchaseZone(*this, _unlockingZone, _config->buildingCost);
  // Stage 0 is the look of a tent below its first evolution level; each one reached adds one.
  _evolutionLevel = BuildingLevel::StagesReached(_progressionConfig->evolutionLevels, level());
  gameObject().SetActive(false);
  // The effect leaves the tent's hierarchy because ShowNeedMore plays it and then deactivates the
  // tent, which would hide a child along with it.
  if (_destroyFx) _destroyFx->transform().SetParent(nullptr, true);
}

void UnitsTent::Activate() {
  BuildingLevel::PlayBuiltSound(transform().position());
  // The bar counts down what a fresh squad costs: the tent's own price is paid by now.
  _enduranceBar->SetupEndurance(_config->additionalUnitsCost);
  _enduranceBar->ResetView();
  _freeUnitsPositions.assign(_unitsPositions.size(), true);
  // A negative count is raised to 0 first; cast straight to size_t it would ask for an enormous
  // vector.
  currentUnits.assign(static_cast<size_t>(std::max(0, _config->unitsCount)), engine::Ref<Unit>());
  for (auto& part : _tentParts)
    if (part) part->SetActive(false);
  // Stages index the looks directly: with evolution levels 10 and 20, a level 12 tent is at stage
  // 1 and shows the second part. A stage without a look makes at() throw, as Validate only
  // requires that the list isn't empty.
  _tentParts.at(static_cast<size_t>(_evolutionLevel))->SetActive(true);
  SpawnUnits();
}

void UnitsTent::SpawnUnits() {
  _needResources = 0;
  _freeUnitsPositions.assign(_unitsPositions.size(), true);
  StartRoutine("SpawnUnits", SpawnUnitsRoutine());
}

// Units appear at the tent and walk to their posts. The wait also follows the last unit, so a
// squad of 3 is complete after 1.5 seconds, and only then is the fight area started and
// isUnitsSpawned set.
engine::Routine UnitsTent::SpawnUnitsRoutine() {
  for (int i = 0; i < _config->unitsCount; ++i) {
    engine::GameObject& go =
        engine::Instantiate(*_unitPrefab, transform().position(), engine::Quat::identity);
    Unit* unit = go.GetComponent<Unit>();
    if (!unit) throw engine::MissingReferenceError("the unit template carries no Unit");
    if (static_cast<size_t>(i) >= currentUnits.size()) currentUnits.resize(static_cast<size_t>(i) + 1);
    currentUnits[static_cast<size_t>(i)].Reset(unit);
    // Unit levels start at 1 and stages at 0, hence the + 1: stage 0 carries a weapon, stage 2
    // also has helmet and armour.
    unit->Initialize(unitHp(), _config->unitsMovementSpeed, damage(), _evolutionLevel + 1,
                     GetFreeUnitPosition());
    co_await engine::WaitSeconds{kSpawnInterval};
  }
  _unitsFightController->Init();
  isUnitsSpawned = true;
}

// Posts are handed out in index order. Validate demands at least unitsCount of them, so a full
// squad doesn't run into the nullptr.
engine::Transform* UnitsTent::GetFreeUnitPosition() {
  for (size_t i = 0; i < _freeUnitsPositions.size(); ++i)
    if (_freeUnitsPositions[i]) {
      _freeUnitsPositions[i] = false;
      return _unitsPositions[i].get();
    }
  return nullptr;
}

void UnitsTent::ShowNeedMore() {
  if (_destroyFx) _destroyFx->Play();
  _unlockingZone->gameObject().SetActive(true);
  // The full building price is asked again here, not the additionalUnitsCost of a fresh squad.
  _unlockingZone->Init(0, _config->buildingCost);
  _enduranceBar->gameObject().SetActive(false);
  gameObject().SetActive(false);
}

// _needResources counts what has been paid, not what is missing. At a price of 5 the fifth
// resource stops the receiver; the squad itself waits for UpdateResourcesCountView.
void UnitsTent::UpdateResourcesCount() {
  _needResources += 1;
  if (_needResources >= _config->additionalUnitsCost) _resourcesReceiver->ReceiveAndStop();
}

void UnitsTent::UpdateResourcesCountView() {
  _enduranceBar->SetNeedResourcesCount(_needResources);
  if (_needResources >= _config->additionalUnitsCost) {
    // Paid: the counter starts over at the price of the squad after this one.
    _enduranceBar->SetupEndurance(_config->additionalUnitsCost);
    _enduranceBar->ResetView();
    // This also sets _needResources back to 0, so the next call doesn't take the same payment for
    // another squad.
    SpawnUnits();
  }
}

void UnitsTent::Validate() const {
  auto fail = [this](const char* field, const std::string& problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_config) fail("_config", "no tent configuration is set");
  if (!_progressionConfig) fail("_progressionConfig", "no building configuration is set");
  if (!_unlockingZone) fail("_unlockingZone", "no purchase zone is set");
  if (!_enduranceBar) fail("_enduranceBar", "no endurance bar is set");
  if (!_resourcesReceiver) fail("_resourcesReceiver", "no receiver is set");
  if (!_unitPrefab) fail("_unitPrefab", "no unit template is set");
  if (!_unitsFightController) fail("_unitsFightController", "no fight area is set");
  if (_tentParts.empty()) fail("_tentParts", "needs a look for every stage the tent can reach");
  // Relies on the _config check above having thrown on null. The size is cast to int so that a
  // negative unitsCount compares as signed.
  if (static_cast<int>(_unitsPositions.size()) < _config->unitsCount)
    fail("_unitsPositions",
         "needs a guard post for each of the " + std::to_string(_config->unitsCount) + " units");
}

void UnitsTent::Bind(engine::Binder<UnitsTent>& b) {
  b.Field("_unlockingZone", &UnitsTent::_unlockingZone);
  b.Field("_enduranceBar", &UnitsTent::_enduranceBar);
  b.Field("_resourcesReceiver", &UnitsTent::_resourcesReceiver);
  b.Field("_tentParts", &UnitsTent::_tentParts);
  b.Field("_config", &UnitsTent::_config);
  b.Field("_progressionConfig", &UnitsTent::_progressionConfig);
  b.Field("_unitPrefab", &UnitsTent::_unitPrefab);
  b.Field("_unitsPositions", &UnitsTent::_unitsPositions);
  b.Field("_unitsFightController", &UnitsTent::_unitsFightController);
  b.Field("_destroyFx", &UnitsTent::_destroyFx);
  b.Field("isUnitsSpawned", &UnitsTent::isUnitsSpawned);
  b.Property("level", &UnitsTent::level);
  b.Property("_evolutionLevel", &UnitsTent::evolutionLevel);
  b.Property("_needResources", &UnitsTent::needResources);
  b.Method("Activate", &UnitsTent::Activate);
  b.Method("SpawnUnits", &UnitsTent::SpawnUnits);
  b.Method("ShowNeedMore", &UnitsTent::ShowNeedMore);
  b.Method("UpdateResourcesCount", &UnitsTent::UpdateResourcesCount);
  b.Method("UpdateResourcesCountView", &UnitsTent::UpdateResourcesCountView);
}
