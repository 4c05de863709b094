/*
 * Turns the contact of a collider tagged "Player" with the trigger into a request to GameFlow to
 * load a new level; other colliders are ignored, and a missing GameFlow throws.
 */
#include "Scripts/Lobby/Portal.h"

#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"

void Portal::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) Teleport();
}

void Portal::Teleport() {
  GameFlow* gm = GameFlow::Instance();
  if (!gm) throw engine::MissingReferenceError("no GameManager in the scene to load the next level with");
  gm->LoadNewLevel();
}

void Portal::Bind(engine::Binder<Portal>& b) {
  b.Method("Teleport", &Portal::Teleport);
}
