#include "Scripts/Raid/CastleRaid.h"

#include "Scripts/Lobby/Castle.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/Raid/RaidUIManager.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace {
// A hit on the castle is felt in the hand as well as heard.
constexpr int kHitBuzzMs = 60;
}  // namespace

void CastleRaid::Awake() {
  if (GameFlow* gm = GameFlow::Instance()) _raidUiManager.Reset(gm->GetReference<RaidUIManager>());
}

void CastleRaid::Start() {
  _hp = _castle->hp();
  if (_raidUiManager) _raidUiManager->SetupCastleHp(_hp);
}

void CastleRaid::TakeDamage(int damage) {
  _hp -= damage;
  engine::Audio::PlayOneShot("castle_hit", 1.0f, 0.05f);
  engine::Audio::Vibrate(kHitBuzzMs);
  if (_raidUiManager) _raidUiManager->CastleTakeDamage(damage);
  // Lose acts once; later hits only lower the count.
  if (_hp <= 0) GameFlow::Instance()->Lose();
}

void CastleRaid::Validate() const {
  if (!_castle) throw engine::ContentError(gameObject().path() + ": _castle: the castle is not set");
}

void CastleRaid::Bind(engine::Binder<CastleRaid>& b) {
  b.Field("_castle", &CastleRaid::_castle);
  b.Property("hp", &CastleRaid::hp);
  b.Method("TakeDamage", &CastleRaid::TakeDamage);
}
