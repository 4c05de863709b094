/*
 * Switches the resources panel between its two looks and keeps the shown one within the screen's
 * width. Both public setters go through SetLook, which stores the choice in _raid and switches
 * backgrounds and counters to match, the counters by the table in ShownInLook. LateUpdate reads
 * _raid to pick the background it measures, so the scale follows a change of look as well as a
 * change of window.
 */
#include "Scripts/UI/ResourcesPanel.h"

#include <algorithm>

#include "Scripts/UI/ResourceUIView.h"
#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ResourceUIView* ResourcesPanel::GetResourceUIView(ResourceType resourceType) const {
  for (auto& view : resourceUIViews)
    if (view && view->resourceType() == resourceType) return view.get();
  return nullptr;
}

bool ResourcesPanel::ShownInLook(ResourceType resourceType, bool raid) {
  // Crystals are only ever spent at the changer, so neither look shows them.
  switch (resourceType) {
    case ResourceType::Wood:
    case ResourceType::Stone:
    case ResourceType::Wheat:
      return raid;
    case ResourceType::Gold:
      return !raid;
    case ResourceType::Crystal:
      return false;
    case ResourceType::Diamond:
      return true;
  }
  // Reached only by a value outside the listed types; its counter is hidden in both looks.
  return false;
}

void ResourcesPanel::SetActiveLobbyResources() {
  SetLook(false);
}
void ResourcesPanel::SetActiveRaidResources() {
  SetLook(true);
}

void ResourcesPanel::SetLook(bool raid) {
  _raid = raid;
  // Placeholder interfaces carry a panel without backgrounds; the counters still switch.
  if (_bgRaid) _bgRaid->SetActive(raid);
  if (_bgLobby) _bgLobby->SetActive(!raid);
  // Relies on Validate having refused empty entries, as the views are used here without a test.
  for (auto& view : resourceUIViews) view->gameObject().SetActive(ShownInLook(view->resourceType(), raid));
}

void ResourcesPanel::LateUpdate() {
  engine::GameObject* bg = (_raid ? _bgRaid : _bgLobby).get();
  auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
  if (!bg || !canvas) return;
  auto* rect = bg->GetComponent<engine::RectTransform>();
  const float factor = canvas->rootCanvas().ScaleFactor(engine::Screen::size());
  // The factor and the width are divisors below. When either is not positive, the panel keeps the
  // scale it had.
  if (!rect || factor <= 0.0f || rect->sizeDelta.x <= 0.0f) return;
  // Pixels divided by the canvas factor give canvas units: 720 pixels at factor 2 are 360 units,
  // and 328 remain after the margins. A background 400 units wide then gets scale 0.82.
  const float room = static_cast<float>(engine::Screen::width()) / factor - 2.0f * kSideMargin;
  // The lower bound keeps the scale positive even when the margins use up all the room.
  const float scale = std::clamp(room / rect->sizeDelta.x, 0.1f, 1.0f);
  // Left alone where it fits, so that a screen of the authored shape sees no change at all.
  engine::Transform& t = transform();
  if (t.localScale().x != scale) t.SetLocalScale({scale, scale, 1.0f});
}

void ResourcesPanel::Validate() const {
  auto fail = [this](const std::string& field, const char* problem) {
    throw engine::ContentError(gameObject().path() + ": " + field + ": " + problem);
  };
  for (size_t i = 0; i < resourceUIViews.size(); ++i)
    if (!resourceUIViews[i]) fail("resourceUIViews[" + std::to_string(i) + "]", "no counter is set");
}

void ResourcesPanel::Bind(engine::Binder<ResourcesPanel>& b) {
  b.Field("resourceUIViews", &ResourcesPanel::resourceUIViews);
  b.Field("_bgRaid", &ResourcesPanel::_bgRaid);
  b.Field("_bgLobby", &ResourcesPanel::_bgLobby);
  b.Property("raidLook", &ResourcesPanel::raidLook);
  b.Method("SetActiveLobbyResources", &ResourcesPanel::SetActiveLobbyResources);
  b.Method("SetActiveRaidResources", &ResourcesPanel::SetActiveRaidResources);
}
