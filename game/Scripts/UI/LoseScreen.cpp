/*
 * Leaves a lost raid through the GameManager singleton, passing false where the win screen passes
 * true.
 */
#include "Scripts/UI/LoseScreen.h"

#include "Scripts/Managers/GameManager.h"
#include "engine/content/Codec.h"

void LoseScreen::Activate() {}

void LoseScreen::LoadLobby() {
  GameManager::Instance()->LoadLobby(false);
}

void LoseScreen::Bind(engine::Binder<LoseScreen>& b) {
  b.Method("LoadLobby", &LoseScreen::LoadLobby);
}
