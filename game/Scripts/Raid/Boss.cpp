#include "Scripts/Raid/Boss.h"

#include <algorithm>

#include "Scripts/Raid/BossReaction.h"
#include "Scripts/UI/HpBar.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/PathCurve.h"
#include "engine/path/PathFollower.h"

namespace {
// Road distance between the boss and each enemy it places behind itself.
constexpr float kSpawnSpacing = 1.2f;
}  // namespace

void Boss::Start() {
  Enemy::Start();
  engine::Audio::PlayOneShot("boss_roar");
  engine::Audio::SetMusicLayer("music_boss_layer", 2.0f);
  if (_hpBar) _hpBar->startHp = static_cast<float>(_hp);
}

void Boss::TakeDamage(int damage) {
  if (_isDead) return;
  for (BossReaction* r : gameObject().GetComponents<BossReaction>())
    if (r->TurnAside()) return;
  if (_hpBar) _hpBar->TakeDamage(static_cast<float>(damage));
  // What the death brings (a split) joins the wave before the boss leaves it, so the wave is
  // never seen cleared in between.
  if (_hp - damage <= 0)
    for (BossReaction* r : gameObject().GetComponents<BossReaction>()) r->OnKilled(*this);
  Enemy::TakeDamage(damage);
}

bool Boss::Charge(float multiplier, float seconds) {
  if (_isDead || isExploding() || !_pathFollower || !_pathFollower->enabled()) return false;
  // The same timer as a slow: whichever comes last decides when the normal speed returns.
  _pathFollower->speed = ConfigSpeed() * multiplier;
  StopRoutine("ResetMovementSpeed");
  StartRoutine("ResetMovementSpeed", ResetMovementSpeed(seconds));
  return true;
}

int Boss::SpawnOnRoad(const engine::Template& kind, int count) {
  if (!_pathFollower || !_pathFollower->path) return 0;
  engine::PathCurve& road = *_pathFollower->path;
  const float from = _pathFollower->distanceTravelled;
  int made = 0;
  for (int i = 0; i < count; ++i) {
    const float at = std::max(0.0f, from - kSpawnSpacing * static_cast<float>(i + 1));
    const engine::Vector3 where = road.GetPointAtDistance(at, engine::EndOfPathInstruction::Stop);
    engine::GameObject& clone =
        engine::Instantiate(kind, where, road.GetRotationAtDistance(at, engine::EndOfPathInstruction::Stop));
    Enemy* enemy = clone.GetComponent<Enemy>();
    if (!enemy) {
      engine::Destroy(clone);
      continue;
    }
    if (_raidManager) _raidManager->AddToWave(waveNumber());
    enemy->Move(true, waveNumber());
    if (enemy->_pathFollower) enemy->_pathFollower->distanceTravelled = at;
    ++made;
  }
  return made;
}

void Boss::Bind(engine::Binder<Boss>& b) {
  b.Base<Enemy>();
  b.Field("_hpBar", &Boss::_hpBar);
}
