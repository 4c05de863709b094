/*
 * Moves the player to a set spot when it enters the castle's trigger and opens the upgrade screen
 * through GameFlow.
 */
#include "Scripts/Lobby/CastleLobby.h"

#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"

void CastleLobby::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  engine::Transform& body = other.transform();
  const engine::Vector3 spot = _posForPlayer->position();
  // With the spot at (4, 0, 7) and the body at height 1.2, it lands at (4, 1.2, 7).
  body.SetPosition({spot.x, body.position().y, spot.z});
  GameFlow::InScene().ActivateCastleUpgradeScreen(true);
}

void CastleLobby::Validate() const {
  if (!_posForPlayer)
    throw engine::ContentError(gameObject().path() + ": _posForPlayer: no player spot is set");
}

void CastleLobby::Bind(engine::Binder<CastleLobby>& b) {
  b.Field("_posForPlayer", &CastleLobby::_posForPlayer);
}
