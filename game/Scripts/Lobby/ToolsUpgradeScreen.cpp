#include "Scripts/Lobby/ToolsUpgradeScreen.h"

#include "engine/content/Codec.h"

void ToolsUpgradeScreen::Activate() { ++_activations; }

void ToolsUpgradeScreen::Bind(engine::Binder<ToolsUpgradeScreen>& b) { b.Property("activations", &ToolsUpgradeScreen::activations); }
