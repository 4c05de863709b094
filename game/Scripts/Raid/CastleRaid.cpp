#include "Scripts/Raid/CastleRaid.h"

#include "Scripts/Gameplay/Character/CameraFollow.h"
#include "Scripts/Lobby/Castle.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Raid/RaidUIManager.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace {
const char* const kWallFlashRoutine = "HitFlash";
// The walls blush for a moment and the view gives a small jolt: felt, never in the way.
const engine::Color kWallTint{1.0f, 0.35f, 0.3f, 1.0f};
constexpr float kWallFlashStrength = 0.55f;
constexpr float kWallFlashTime = 0.15f;
constexpr float kShakeAmplitude = 0.18f;
constexpr float kShakeTime = 0.3f;
}  // namespace

namespace {
// A hit on the castle is felt in the hand as well as heard.
constexpr int kHitBuzzMs = 60;
}  // namespace

void CastleRaid::Awake() {
  if (GameFlow* gm = GameFlow::Instance()) _raidUiManager.Reset(gm->GetReference<RaidUIManager>());
}

void CastleRaid::Start() {
  _flash.Collect(gameObject());
  _hp = _castle->hp();
  if (_raidUiManager) _raidUiManager->SetupCastleHp(_hp);
}

void CastleRaid::TakeDamage(int damage) {
  _hp -= damage;
  engine::Audio::PlayOneShot("castle_hit", 1.0f, 0.05f);
  engine::Audio::Vibrate(kHitBuzzMs);
  if (_raidUiManager) _raidUiManager->CastleTakeDamage(damage);
  if (isActiveAndEnabled()) {
    StopRoutine(kWallFlashRoutine);
    StartRoutine(kWallFlashRoutine, Flashing());
  }
  if (engine::Camera* eye = engine::Camera::main())
    if (auto* follow = eye->GetComponent<CameraFollow>()) follow->Shake(kShakeAmplitude, kShakeTime);
  // Lose acts once; later hits only lower the count.
  if (_hp <= 0) GameFlow::Instance()->Lose();
}

engine::Routine CastleRaid::Flashing() {
  _flash.Begin(kWallTint, kWallFlashStrength);
  co_await engine::WaitSeconds{kWallFlashTime};
  _flash.End();
}

void CastleRaid::Validate() const {
  if (!_castle) throw engine::ContentError(gameObject().path() + ": _castle: the castle is not set");
}

void CastleRaid::Bind(engine::Binder<CastleRaid>& b) {
  b.Field("_castle", &CastleRaid::_castle);
  b.Property("hp", &CastleRaid::hp);
  b.Method("TakeDamage", &CastleRaid::TakeDamage);
}
