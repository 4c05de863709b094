/*
 * Shows save notices over the current scene and switches the resources panel between its raid and
 * lobby sets. While enabled, it is the listener that SaveLoadManager calls with each notice line.
 * ShowNotice creates the text object on first use, reuses it afterwards and hides it again after a
 * delay.
 */
#include "Scripts/UI/GlobalUIManager.h"

#include "Scripts/Managers/SaveLoadManager.h"
#include "Scripts/UI/ResourcesPanel.h"
#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kNoticeSeconds = 5.0f;
}

void GlobalUIManager::OnEnable() {
  // Saving goes wrong below the interface; it tells the one interface on screen.
  SaveLoadManager::SetNoticeListener([this](const std::string& line) { ShowNotice(line); });
  // A notice raised just before a scene change is shown again in the new scene.
  if (SaveLoadManager::SaveFailing()) ShowNotice(SaveLoadManager::CurrentNotice());
}

void GlobalUIManager::OnDisable() {
  // The listener captures this object, so it must not outlast the time the interface is enabled.
  SaveLoadManager::SetNoticeListener(nullptr);
}

void GlobalUIManager::ShowNotice(const std::string& line) {
  if (line.empty()) {
    // Before the first notice there is no text object, and so nothing to hide.
    if (_notice) _notice->gameObject().SetActive(false);
    return;
  }
  if (!_notice) {
    engine::Scene* scene = gameObject().scene();
    // Without a scene there is nowhere to create the text, so the line is dropped.
    if (!scene) return;
    engine::GameObject& go = scene->CreateObject("Save Notice", &transform());
    go.AddComponent<engine::RectTransform>().Set({0.5f, 1.0f}, {960.0f, 140.0f}, {0.0f, -260.0f});
    _notice = &go.AddComponent<engine::Text>();
    _notice->fontSize = 44.0f;
    _notice->color = engine::Color::White();
    _notice->outlineColor = engine::Color::Black();
    _notice->outlineWidth = 3.0f;
    // Keeps the notice from catching taps meant for the controls beneath it.
    _notice->raycastTarget = false;
  }
  _notice->SetText(line);
  _notice->gameObject().SetActive(true);
  // The callback can use _notice unchecked, as it exists by this point.
  CallLater("HideNotice", kNoticeSeconds, [this] { _notice->gameObject().SetActive(false); });
}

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
