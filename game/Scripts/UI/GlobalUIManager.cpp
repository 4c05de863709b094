#include "Scripts/UI/GlobalUIManager.h"

#include "Scripts/UI/ResourcesPanel.h"
#include "engine/content/Codec.h"

void GlobalUIManager::SetupRaidResources() {
  resourcesPanel->SetActiveRaidResources();
}
void GlobalUIManager::SetupLobbyResources() {
  resourcesPanel->SetActiveLobbyResources();
}

void GlobalUIManager::Bind(engine::Binder<GlobalUIManager>& b) {
  b.Field("resourcesPanel", &GlobalUIManager::resourcesPanel);
  b.Field("virtualJoystick", &GlobalUIManager::virtualJoystick);
  b.Method("SetupRaidResources", &GlobalUIManager::SetupRaidResources);
  b.Method("SetupLobbyResources", &GlobalUIManager::SetupLobbyResources);
}
