#include "Scripts/Gameplay/Resources/ResourcesReceiver.h"

#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Managers/GameFlow.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace {
const char* const kPlayerTag = "Player";
const char* const kReceivingRoutine = "ReceiveResource";
// Items aimed at the receiver's own origin would sink into the ground it stands on.
constexpr engine::Vector3 kOwnTargetOffset{0.0f, 3.0f, 0.0f};
}  // namespace

void ResourcesReceiver::Awake() {
  if (auto* gm = GameFlow::Instance())
    _characterResourcesManager.Reset(gm->GetReference<CharacterResourcesManager>());
}

void ResourcesReceiver::Start() {
  if (!_resourcesTarget) _resourcesTarget.Reset(&transform());
}

void ResourcesReceiver::SetResource(ResourceType resourceType, int resourcesToReceive) {
  _resourceType = resourceType;
  _resourcesToReceive = resourcesToReceive;
}

void ResourcesReceiver::StartReceiveResources() {
  _stop = false;
  StartRoutine(kReceivingRoutine, ReceiveResource());
}

void ResourcesReceiver::StopReceiveResources() {
  StopRoutine(kReceivingRoutine);
}

void ResourcesReceiver::ReceiveAndStop() {
  _stop = true;
}

void ResourcesReceiver::Resume() {
  if (!_characterInside || !isActiveAndEnabled()) return;
  if (IsRoutineRunning(kReceivingRoutine)) {
    _stop = false;
    return;
  }
  if (_characterResourcesManager->IsEnoughResource(_resourceType, 1)) StartReceiveResources();
}

void ResourcesReceiver::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  _characterInside = true;
  // A disabled receiver takes nothing (its owner has all it needs); leaving still stops a run.
  if (!enabled()) return;
  // Checked on entry only: a character that arrives empty-handed has to walk out and in again.
  if (_characterResourcesManager->IsEnoughResource(_resourceType, 1)) StartReceiveResources();
}

void ResourcesReceiver::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  _characterInside = false;
  StopReceiveResources();
}

void ResourcesReceiver::OnDisable() {
  // A hidden volume drops its contacts without exit events and reports them again as entries
  // once shown; a receiver merely switched off keeps its volume's contacts, and so the count.
  if (!gameObject().activeInHierarchy()) _characterInside = false;
}

engine::Routine ResourcesReceiver::ReceiveResource() {
  // A run can start before this receiver's Start has filled the target in.
  if (!_resourcesTarget) _resourcesTarget.Reset(&transform());
  const engine::Vector3 offset =
      _resourcesTarget.get() == &transform() ? kOwnTargetOffset : engine::Vec3::zero;
  while (_characterResourcesManager->IsEnoughResource(_resourceType, _resourcesToReceive)) {
    _characterResourcesManager->ThrowResource(_resourcesTarget->position() + offset, _resourcesMovementTime,
                                              _resourceType, _resourcesToReceive, nullptr);
    onThrowEvent.Invoke();
    co_await engine::WaitSeconds{_resourcesThrowDelay};
    engine::Audio::PlayOneShot("pay_tick", 1.0f, 0.04f);
    afterThrowEvent.Invoke();
    if (_stop) co_return;
  }
}

void ResourcesReceiver::Validate() const {
  // A portion of 0 would "pay" nothing forever while the character stands inside.
  if (_resourcesToReceive < 1)
    throw engine::ContentError(gameObject().path() + ": _resourcesToReceive: must be at least 1");
}

void ResourcesReceiver::Bind(engine::Binder<ResourcesReceiver>& b) {
  b.Field("onThrowEvent", &ResourcesReceiver::onThrowEvent);
  b.Field("afterThrowEvent", &ResourcesReceiver::afterThrowEvent);
  b.Field("_resourcesTarget", &ResourcesReceiver::_resourcesTarget);
  b.Field("_resourcesThrowDelay", &ResourcesReceiver::_resourcesThrowDelay);
  b.Field("_resourcesMovementTime", &ResourcesReceiver::_resourcesMovementTime);
  b.Field("_resourceType", &ResourcesReceiver::_resourceType);
  b.Field("_resourcesToReceive", &ResourcesReceiver::_resourcesToReceive);
  b.Property("_stop", &ResourcesReceiver::stopRequested);
  b.Method("StartReceiveResources", &ResourcesReceiver::StartReceiveResources);
  b.Method("StopReceiveResources", &ResourcesReceiver::StopReceiveResources);
  b.Method("ReceiveAndStop", &ResourcesReceiver::ReceiveAndStop);
  b.Method("Resume", &ResourcesReceiver::Resume);
}
