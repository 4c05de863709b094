/*
 * Runs a trap that is bought, used up one activation at a time and then put back on sale. Activate
 * fills the count and starts a routine that lives as long as the count is above zero, then calls
 * Reset. What lowers the count depends on the trap type: enemy contacts for Damage traps, the
 * routine itself for the others. The refill methods raise the same count, so a refill paid in time
 * prolongs the running routine.
 */
#include "Scripts/Buildings/Trap.h"

#include <algorithm>

#include "Scripts/Buildings/BuildingLevel.h"
#include "Scripts/Configs/TrapConfig.h"
#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Raid/Enemy.h"
#include "Scripts/UI/HpBar.h"
#include "Scripts/UI/TextCounter.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

int Trap::level() const {
  return BuildingLevel::Of(_config->numberInGameData);
}

int Trap::damage() const {
  return _config->damage + _config->damageStepPerLevel * (level() - 1);
}

int Trap::resourcesToAddActivation() const {
  // The configuration refuses activationsCount 0 at load; a record built in code that
  // still has it buys nothing rather than dividing by zero.
  if (_config->activationsCount == 0) return 0;
  // Whole-number division drops the remainder: a cost of 10 with 4 activations makes each added
  // activation cost 2.
  return _config->cost / _config->activationsCount;
}

void Trap::Awake() {
  BuildingLevel::ArmPurchaseZone(*this, _unlockingZone, _config->cost);
  gameObject().SetActive(false);
  // One bar point stands for one activation, which is why each use takes exactly 1.0f off the bar.
  _hpBar->startHp = static_cast<float>(_config->activationsCount);
}

void Trap::Start() {
  Activating();
}

// Hook for derived traps. It runs from Start and again on each Activate, so an override must cope
// with being called more than once.
void Trap::Activating() {}

engine::Routine Trap::ActivationCoroutine() {
  co_await engine::NextFrame{};
}

void Trap::Activate() {
  BuildingLevel::PlayBuiltSound(transform().position());
  if (_view) _view->SetActive(true);
  _hpBar->gameObject().SetActive(true);
  _hpBar->ResetView();
  // Set here as well as in the routine, so the count shown at the end of this method does not
  // depend on when the routine first runs.
  _activationsCount = _config->activationsCount;
  StartRoutine("ActivationsCoroutine", ActivationsCoroutine());
  Activating();
  ShowCount(false);
}

void Trap::ShowCount(bool bounce) {
  // Several enemies can enter before the routine looks at the count again: with 1 left, two
  // contacts bring it to -1, and the counter still shows 0.
  if (_counter) _counter->ChangeCount(std::max(0, _activationsCount), bounce);
}

engine::Routine Trap::ActivationsCoroutine() {
  _activationsCount = _config->activationsCount;
  while (_activationsCount > 0) {
    if (_config->trapType == TrapType::Damage) {
      // OnTriggerEnter does the spending for this type, so the loop only watches the count.
      // Without this wait it would spin without ever giving the frame back.
      co_await engine::NextFrame{};
      continue;
    }
    // For the other types a derived class puts one full use in this routine; the activation is
    // charged only once it has finished.
    co_await ActivationCoroutine();
    _hpBar->TakeDamage(1.0f);
    _activationsCount -= 1;
    ShowCount(false);
    co_await engine::NextFrame{};
  }
  Reset();
}

void Trap::OnTriggerEnter(engine::Collider& other) {
  auto* enemy = other.gameObject().GetComponent<Enemy>();
  if (!enemy) return;
  // Spent and back on sale, the trap is out of sight: it must not go on hurting for free.
  if (_view && !_view->activeSelf()) return;
  enemy->TakeDamage(damage());
  engine::Audio::PlayOneShot("trap_hit", 0.9f, 0.1f, transform().position());
  // Other types hurt the enemy on entry too, but pay through their routine, so charging here as
  // well would count a use twice.
  if (_config->trapType == TrapType::Damage) {
    _activationsCount -= 1;
    _hpBar->TakeDamage(1.0f);
    ShowCount(false);
  }
}

void Trap::UpdateActivationsCount() {
  _receivedResources += 1;
  const int price = resourcesToAddActivation();
  if (_receivedResources >= price) {
    _activationsCount += 1;
    // Subtracting the price keeps any surplus for the next activation. At a price of 3, the third
    // resource adds one activation and brings the tally back to 0.
    _receivedResources -= price;
    engine::Audio::PlayOneShot("refill", 1.0f, 0.0f, transform().position());
    ShowCount(true);
  }
}

void Trap::UpdateActivationsView() {
  _hpBar->TakeDamage(-1.0f);
}

void Trap::Reset() {
  if (_destroyFx) _destroyFx->Play();
  // Only the view is hidden, not the trap's own object as in Awake, so contacts can still arrive;
  // OnTriggerEnter checks the view for that reason.
  if (_view) _view->SetActive(false);
  _hpBar->gameObject().SetActive(false);
  _unlockingZone->gameObject().SetActive(true);
  _unlockingZone->Init(0, _config->cost);
}

void Trap::Validate() const {
  auto fail = [this](const char* field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  if (!_config) fail("_config", "no trap configuration is set");
  if (!_hpBar) fail("_hpBar", "no activations bar is set");
  if (!_unlockingZone) fail("_unlockingZone", "no purchase zone is set");
  // The view, the destruction effect and the counter are left out because the code tests each of
  // them before use.
  if (!_resourcesReceiver) fail("_resourcesReceiver", "no refill receiver is set");
}

void Trap::Bind(engine::Binder<Trap>& b) {
  b.Field("_config", &Trap::_config);
  b.Field("_view", &Trap::_view);
  b.Field("_destroyFx", &Trap::_destroyFx);
  b.Field("_unlockingZone", &Trap::_unlockingZone);
  b.Field("_hpBar", &Trap::_hpBar);
  b.Field("_resourcesReceiver", &Trap::_resourcesReceiver);
  b.Field("_counter", &Trap::_counter);
  b.Property("_activationsCount", &Trap::activationsCount);
  b.Property("_receivedResources", &Trap::receivedResources);
  b.Property("_damage", &Trap::damage);
  b.Method("Activate", &Trap::Activate);
  b.Method("UpdateActivationsCount", &Trap::UpdateActivationsCount);
  b.Method("UpdateActivationsView", &Trap::UpdateActivationsView);
}
