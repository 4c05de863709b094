#include "Scripts/Raid/LoseScreen.h"

#include "Scripts/Managers/GameFlow.h"
#include "engine/content/Codec.h"

void LoseScreen::Activate() {}

void LoseScreen::LoadLobby() {
  GameFlow::Instance()->LoadLobby(false);
}

void LoseScreen::Bind(engine::Binder<LoseScreen>& b) {
  b.Method("LoadLobby", &LoseScreen::LoadLobby);
}
