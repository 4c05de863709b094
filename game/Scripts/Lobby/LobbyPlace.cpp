#include "Scripts/Lobby/LobbyPlace.h"

#include <string>

#include "Scripts/Configs/GlobalProgressionConfig.h"
#include "Scripts/Gameplay/Resources/UnlockingZone.h"
#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void LobbyPlace::Awake() {
  _unlockingZone->Init(LevelToOpen(*_globalProgressionConfig), 999);
  gameObject().SetActive(false);
}

void LobbyPlace::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  engine::Transform& body = other.transform();
  const engine::Vector3 spot = _posForPlayer->position();
  body.SetPosition({spot.x, body.position().y, spot.z});
  // Every lobby scene has one; a scene authored without it is a content fault to be logged.
  GameFlow* gm = GameFlow::Instance();
  if (!gm) throw engine::MissingReferenceError("no GameManager in the scene");
  OpenScreen(*gm);
}

void LobbyPlace::Validate() const {
  const std::string at = gameObject().path() + ": ";
  if (!_globalProgressionConfig)
    throw engine::ContentError(at + "_globalProgressionConfig: no global progression configuration is set");
  if (!_unlockingZone) throw engine::ContentError(at + "_unlockingZone: no unlocking zone is set");
  // This object hides itself until the zone opens, so a zone inside it could never be reached.
  if (_unlockingZone->transform().IsChildOf(transform()))
    throw engine::ContentError(at + "_unlockingZone: the zone must not sit inside this object");
  if (!_posForPlayer) throw engine::ContentError(at + "_posForPlayer: no player spot is set");
}

void LobbyPlace::Bind(engine::Binder<LobbyPlace>& b) {
  b.Field("_globalProgressionConfig", &LobbyPlace::_globalProgressionConfig);
  b.Field("_unlockingZone", &LobbyPlace::_unlockingZone);
  b.Field("_posForPlayer", &LobbyPlace::_posForPlayer);
}
