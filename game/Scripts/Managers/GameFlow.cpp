/*
 * Finds the scene's flow object, throwing without one, and appends registry entries in call order.
 */
#include "Scripts/Managers/GameFlow.h"

#include "engine/core/Errors.h"

GameFlow& GameFlow::InScene() {
  if (GameFlow* flow = Instance()) return *flow;
  throw engine::MissingReferenceError("no GameManager in the scene");
}

void GameFlow::AddReference(engine::Object* value) {
  _references.emplace_back(value);
}
