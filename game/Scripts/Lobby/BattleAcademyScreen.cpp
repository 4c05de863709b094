#include "Scripts/Lobby/BattleAcademyScreen.h"

#include "engine/content/Codec.h"

void BattleAcademyScreen::Activate() { ++_activations; }

void BattleAcademyScreen::Bind(engine::Binder<BattleAcademyScreen>& b) { b.Property("activations", &BattleAcademyScreen::activations); }
