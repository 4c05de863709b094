/*
 * Compares the window's width with its height and rewrites the element's anchors and position when
 * the result differs from the one kept in _landscape.
 */
#include "Scripts/UI/OrientationPlacement.h"

#include "engine/content/Codec.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace {
bool WindowIsLandscape() {
  // The test is strict, so a square window counts as portrait.
  return engine::Screen::width() > engine::Screen::height();
}
}  // namespace

void OrientationPlacement::Apply() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  const bool wide = WindowIsLandscape();
  _landscape = wide ? 1 : 0;
  const engine::Vector2 anchor = wide ? _landscapeAnchor : _portraitAnchor;
  // Equal minimum and maximum anchors pin the rect to one point, so it doesn't stretch with its
  // parent.
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->SetAnchoredPosition(wide ? _landscapePosition : _portraitPosition);
}

void OrientationPlacement::LateUpdate() {
  // Without a RectTransform, Apply returns before it stores the shape, so the test stays true and
  // Apply is tried again next frame.
  if ((WindowIsLandscape() ? 1 : 0) != _landscape) Apply();
}

void OrientationPlacement::Bind(engine::Binder<OrientationPlacement>& b) {
  b.Field("_portraitAnchor", &OrientationPlacement::_portraitAnchor);
  b.Field("_portraitPosition", &OrientationPlacement::_portraitPosition);
  b.Field("_landscapeAnchor", &OrientationPlacement::_landscapeAnchor);
  b.Field("_landscapePosition", &OrientationPlacement::_landscapePosition);
  b.Property("landscape", &OrientationPlacement::landscape);
}
