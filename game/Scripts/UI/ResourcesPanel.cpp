#include "Scripts/UI/ResourcesPanel.h"

#include "engine/content/Codec.h"

void ResourcesPanel::SetActiveLobbyResources() { _raid = false; }
void ResourcesPanel::SetActiveRaidResources() { _raid = true; }

void ResourcesPanel::Bind(engine::Binder<ResourcesPanel>& b) {
  b.Property("raidLook", &ResourcesPanel::raidLook);
  b.Method("SetActiveLobbyResources", &ResourcesPanel::SetActiveLobbyResources);
  b.Method("SetActiveRaidResources", &ResourcesPanel::SetActiveRaidResources);
}
