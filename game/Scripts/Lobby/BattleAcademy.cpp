#include "Scripts/Lobby/BattleAcademy.h"

#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Managers/GameManager.h"
#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void BattleAcademy::Awake() {
  _unlockingZone->Init(_globalProgressionConfig->castleLevelToOpenBattleAcademy, 999);
  gameObject().SetActive(false);
}

void BattleAcademy::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  engine::Transform& body = other.transform();
  const engine::Vector3 spot = _posForPlayer->position();
  body.SetPosition({spot.x, body.position().y, spot.z});
  GameManager::Instance()->ActivateBattleAcademyScreen(true);
}

void BattleAcademy::Bind(engine::Binder<BattleAcademy>& b) {
  b.Field("_globalProgressionConfig", &BattleAcademy::_globalProgressionConfig);
  b.Field("_unlockingZone", &BattleAcademy::_unlockingZone);
  b.Field("_posForPlayer", &BattleAcademy::_posForPlayer);
}
