#include "Scripts/Lobby/ToolsUpgradePlace.h"

#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Managers/GameManager.h"
#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void ToolsUpgradePlace::Awake() {
  _unlockingZone->Init(_globalProgressionConfig->castleLevelToOpenToolsUpgrade, 999);
  gameObject().SetActive(false);
}

void ToolsUpgradePlace::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  engine::Transform& body = other.transform();
  const engine::Vector3 spot = _posForPlayer->position();
  body.SetPosition({spot.x, body.position().y, spot.z});
  GameManager::Instance()->ActivateToolUpgradeScreen(true);
}

void ToolsUpgradePlace::Bind(engine::Binder<ToolsUpgradePlace>& b) {
  b.Field("_globalProgressionConfig", &ToolsUpgradePlace::_globalProgressionConfig);
  b.Field("_unlockingZone", &ToolsUpgradePlace::_unlockingZone);
  b.Field("_posForPlayer", &ToolsUpgradePlace::_posForPlayer);
}
