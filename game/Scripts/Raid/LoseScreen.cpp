/*
 * Sounds the loss when the screen is activated and passes the way back to the lobby on to
 * GameFlow.
 */
#include "Scripts/Raid/LoseScreen.h"

#include "Scripts/Managers/GameFlow.h"
#include "engine/audio/Audio.h"
#include "engine/content/Codec.h"

void LoseScreen::Activate() {
  engine::Audio::PlayMusic("", 0.5f);
  engine::Audio::PlayOneShot("lose");
}

void LoseScreen::LoadLobby() {
  GameFlow::Instance()->LoadLobby(false);
}

void LoseScreen::Bind(engine::Binder<LoseScreen>& b) {
  b.Method("LoadLobby", &LoseScreen::LoadLobby);
}
