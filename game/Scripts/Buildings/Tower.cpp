#include "Scripts/Buildings/Tower.h"

#include <algorithm>

#include "Scripts/Buildings/BuildingLevel.h"
#include "Scripts/Configs/BattleBuildingConfig.h"
#include "Scripts/Configs/TowerConfig.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Raid/Enemy.h"
#include "Scripts/UI/EnduranceView.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace {
const char* const kAttackingRoutine = "Attacking";
const char* const kWaitRoutine = "WaitForAttack";
constexpr int kSpecialStage = 2;
constexpr size_t kStageOneTargets = 3;
}  // namespace

int Tower::level() const {
  return BuildingLevel::Of(_config->numberInGameData);
}

void Tower::Awake() {
  BuildingLevel::ArmPurchaseZone(*this, _unlockingZone, _config->cost);
  // Every evolution level reached advances the stage, as the academy's stars show it: a
  // tower upgraded one level past its evolution keeps it rather than falling back to stage 0.
  _evolutionLevel = BuildingLevel::StagesReached(_progressionConfig->evolutionLevels, level());
  gameObject().SetActive(false);
  // The effect plays as the tower disappears, so it must not hide with it.
  if (_destroyFx) _destroyFx->transform().SetParent(nullptr, true);
}

void Tower::OnDisable() {
  // A hidden tower's volume drops its contacts without exit events and reports them again
  // as entries when it is shown: entries kept from before would then count twice.
  _collideEnemies.clear();
}

void Tower::Activate() {
  BuildingLevel::PlayBuiltSound(transform().position());
  _canAttack = true;
  _frozen = false;
  _endurance = _config->endurance;
  _shownEndurance = _endurance;
  _enduranceBar->gameObject().SetActive(true);
  _enduranceBar->SetupEndurance(_config->endurance);
  _enduranceBar->ResetView();
  SetupView();
  StartRoutine(kAttackingRoutine, Attacking());
}

void Tower::SetupView() {
  for (auto& part : _towerParts)
    if (part) part->SetActive(false);
  // at() throws for a stage without a look: three looks cover stages 0 to 2.
  _towerParts.at(static_cast<size_t>(_evolutionLevel))->SetActive(true);
}

engine::Routine Tower::Attacking() {
  while (isActiveAndEnabled()) {
    TryAttack();
    co_await engine::WaitSeconds{kAttemptInterval};
  }
}

void Tower::PruneContacts() {
  // An enemy that dies in range leaves no exit event behind (a destroyed or hidden collider
  // drops its contacts silently), so the list is checked before every attempt: left in, the
  // dead would keep every stage firing, and spending endurance, at empty air.
  std::erase_if(_collideEnemies, [](const engine::Ref<Enemy>& e) {
    return !e || e->isDead() || !e->gameObject().activeInHierarchy();
  });
}

void Tower::TryAttack() {
  if (_endurance <= 0 || !_canAttack || _frozen) return;
  PruneContacts();
  if (_collideEnemies.empty()) return;
  _canAttack = false;
  if (_evolutionLevel == kSpecialStage) {
    SpecialAttack();
  } else {
    auto targets = GetEnemiesToAttack();
    if (targets.empty()) {
      _canAttack = true;
      return;
    }
    Attack(std::move(targets));
  }
  StartRoutine(kWaitRoutine, WaitForAttack());
  _endurance -= _config->enduranceStepPerShot;
  _shownEndurance -= _config->enduranceStepPerShot;
  _enduranceBar->ShowEndurance(_shownEndurance, false);
  if (_endurance <= 0)
    Exhaust();
  else if (_endurance < _config->endurance)
    // A player waiting in the refill ring of a full tower starts paying again at once.
    _resourcesReceiver->Resume();
}

void Tower::Exhaust() {
  // TryAttack has just started this cooldown; left running, it could reopen the gate of a tower
  // that is back on sale.
  StopRoutine(kWaitRoutine);
  _canAttack = false;
  if (_destroyFx) _destroyFx->Play();
  // Shown before Init, since a free building's zone opens at once and must be awake for that.
  _unlockingZone->gameObject().SetActive(true);
  _unlockingZone->Init(0, _config->cost);
  _enduranceBar->gameObject().SetActive(false);
  // Hiding the object also fails the condition of the Attacking loop, and OnDisable empties the
  // contact list.
  gameObject().SetActive(false);
}

void Tower::Freeze(float seconds) {
  if (!isActiveAndEnabled()) return;
  StopRoutine("Thaw");
  StartRoutine("Thaw", Thaw(seconds));
}

engine::Routine Tower::Thaw(float seconds) {
  _frozen = true;
  co_await engine::WaitSeconds{seconds};
  _frozen = false;
}

engine::Routine Tower::WaitForAttack() {
  co_await engine::WaitSeconds{_config->shootCooldown};
  _canAttack = true;
}

std::vector<engine::Ref<Enemy>> Tower::GetEnemiesToAttack() const {
  std::vector<engine::Ref<Enemy>> targets;
  if (_evolutionLevel == 0) {
    if (!_collideEnemies.empty()) targets.push_back(_collideEnemies.front());
  } else if (_evolutionLevel == 1) {
    // The first three in list order: five in range give three targets, two give both.
    const size_t n = std::min(kStageOneTargets, _collideEnemies.size());
    targets.assign(_collideEnemies.begin(), _collideEnemies.begin() + static_cast<std::ptrdiff_t>(n));
  }
  // Stages above 1 get no targets here; TryAttack sends stage 2 to SpecialAttack instead.
  return targets;
}

// The base shoots nothing, yet TryAttack still charges cooldown and endurance for the call;
// derived towers override this and SpecialAttack.
void Tower::Attack(std::vector<engine::Ref<Enemy>>) {}

void Tower::SpecialAttack() {}

void Tower::UpdateEnduranceCount() {
  _endurance += 1;
  if (_endurance >= _config->endurance) _resourcesReceiver->ReceiveAndStop();
}

void Tower::UpdateEnduranceView() {
  _shownEndurance += 1;
  if (_endurance >= _config->endurance) {
    // Full: every portion paid has landed, the one over full included.
    _shownEndurance = _endurance;
    engine::Audio::PlayOneShot("refill", 1.0f, 0.0f, transform().position());
    _enduranceBar->ResetView();
    _enduranceBar->ShowEndurance(_shownEndurance, true);
    StopRoutine(kWaitRoutine);
    StartRoutine(kWaitRoutine, WaitForAttack());
  } else {
    _enduranceBar->ShowEndurance(_shownEndurance, true);
  }
}

void Tower::OnTriggerEnter(engine::Collider& other) {
  // Appending keeps the list in order of entry, which decides who is shot first unless a derived
  // tower reorders it.
  if (auto* enemy = other.gameObject().GetComponent<Enemy>()) _collideEnemies.emplace_back(enemy);
}

void Tower::OnTriggerExit(engine::Collider& other) {
  auto* enemy = other.gameObject().GetComponent<Enemy>();
  if (!enemy) return;
  auto it = std::find_if(_collideEnemies.begin(), _collideEnemies.end(),
                         [enemy](const engine::Ref<Enemy>& e) { return e.get() == enemy; });
  // One exit removes one entry; an enemy that is not listed changes nothing.
  if (it != _collideEnemies.end()) _collideEnemies.erase(it);
}

void Tower::Validate() const {
  auto fail = [this](const char* field, const char* problem) {
    // Throwing ends the check, so just the first problem found is reported.
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_config) fail("_config", "no tower configuration is set");
  if (!_progressionConfig) fail("_progressionConfig", "no building configuration is set");
  if (!_enduranceBar) fail("_enduranceBar", "no endurance bar is set");
  if (!_resourcesReceiver) fail("_resourcesReceiver", "no refill receiver is set");
  if (!_unlockingZone) fail("_unlockingZone", "no purchase zone is set");
  if (_towerParts.empty()) fail("_towerParts", "needs a look for every stage the tower can reach");
  for (auto& part : _towerParts)
    if (!part) fail("_towerParts", "every entry must name a look");
}

void Tower::Bind(engine::Binder<Tower>& b) {
  b.Field("_config", &Tower::_config);
  b.Field("_progressionConfig", &Tower::_progressionConfig);
  b.Field("_towerParts", &Tower::_towerParts);
  b.Field("_attackArea", &Tower::_attackArea);
  b.Field("_enduranceBar", &Tower::_enduranceBar);
  b.Field("_resourcesReceiver", &Tower::_resourcesReceiver);
  b.Field("_unlockingZone", &Tower::_unlockingZone);
  b.Field("_destroyFx", &Tower::_destroyFx);
  b.Property("level", &Tower::level);
  b.Property("_evolutionLevel", &Tower::evolutionLevel);
  b.Property("_endurance", &Tower::endurance);
  b.Property("_canAttack", &Tower::canAttack);
  b.Method("Activate", &Tower::Activate);
  b.Method("UpdateEnduranceCount", &Tower::UpdateEnduranceCount);
  b.Method("UpdateEnduranceView", &Tower::UpdateEnduranceView);
}
