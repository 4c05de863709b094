#include "Scripts/Lobby/CastleUpgradeScreen.h"

#include "engine/content/Codec.h"

void CastleUpgradeScreen::Activate() { ++_activations; }

void CastleUpgradeScreen::Bind(engine::Binder<CastleUpgradeScreen>& b) { b.Property("activations", &CastleUpgradeScreen::activations); }
