/*
 * Copies the character's carried amounts into a set of icon views and keeps their row pinned over
 * the character on the screen. Start looks up the amounts and the character through GameFlow, then
 * LateUpdate polls both each frame. Without the amounts nothing is refreshed or moved.
 */
#include "Scripts/Gameplay/Character/CarriedResourcesView.h"

#include "Scripts/Gameplay/Character/Character.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "Scripts/Gameplay/Character/CharacterResourcesManager.h"
#include "Scripts/Managers/GameFlow.h"
#include "Scripts/UI/CarriedResourceView.h"
#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

void CarriedResourcesView::Start() {
  if (auto* gm = GameFlow::Instance()) {
    _resources.Reset(gm->GetReference<CharacterResourcesManager>());
    if (auto* character = gm->GetReference<Character>()) _character.Reset(&character->transform());
  }
  // Run once by hand so the counts and the position are set as soon as the references are known.
  LateUpdate();
}

void CarriedResourcesView::LateUpdate() {
  if (!_resources) return;
  for (auto& view : _views) {
    if (!view) continue;
    // A view whose type has no carried entry shows zero.
    int count = 0;
    for (auto& r : _resources->_characterResources)
      if (r && r->resourceType() == view->resourceType()) count = r->count();
    view->SetCount(count);
  }
  Follow();
}

void CarriedResourcesView::Follow() {
  engine::Camera* camera = engine::Camera::main();
  auto* rect = GetComponent<engine::RectTransform>();
  engine::Transform* parent = transform().parent();
  if (!camera || !rect || !parent || !_character) return;
  const engine::Vector3 pixel = camera->WorldToScreenPoint(_character->position() + _offset);
  const engine::Vector2 screen = engine::Screen::size();
  // The projected point is in window pixels, while the pivot is placed in the parent's canvas
  // units, so it is converted through the parent's placement first.
  const engine::UiPlacement room = engine::RectTransform::PlacementOf(parent->gameObject(), screen);
  rect->SetPivotPosition(room.PixelToCanvas({pixel.x, pixel.y}), screen);
}

void CarriedResourcesView::Bind(engine::Binder<CarriedResourcesView>& b) {
  b.Field("_views", &CarriedResourcesView::_views);
  b.Field("_offset", &CarriedResourcesView::_offset);
}
