/*
 * Derives one scale for both axes from the parent's rect and the content's sizeDelta, on enable
 * and again in each LateUpdate, so the content keeps its proportions.
 */
#include "Scripts/UI/ScreenFitter.h"

#include <algorithm>

#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

void ScreenFitter::Fit() {
  auto* rect = GetComponent<engine::RectTransform>();
  engine::Transform* parent = transform().parent();
  if (!rect || !parent) return;
  const engine::UiPlacement room =
      engine::RectTransform::PlacementOf(parent->gameObject(), engine::Screen::size());
  const engine::Vector2 size = rect->sizeDelta;
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const float sx = (room.size.x - 2.0f * _margin.x) / size.x;
  const float sy = (room.size.y - 2.0f * _margin.y) / size.y;
  // The tighter axis decides: an 800 by 600 room with margins of 30 and content of 740 by 1080
  // gives sx = 1 and sy = 0.5, so 0.5 is used.
  _fitScale = std::clamp(std::min(sx, sy), 0.05f, 1.0f);
  transform().SetLocalScale(engine::Vector3{_fitScale, _fitScale, 1.0f});
}

void ScreenFitter::Bind(engine::Binder<ScreenFitter>& b) {
  b.Field("_margin", &ScreenFitter::_margin);
  b.Property("fitScale", &ScreenFitter::fitScale);
  b.Method("Fit", &ScreenFitter::Fit);
}
