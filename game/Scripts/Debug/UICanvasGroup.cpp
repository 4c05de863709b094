/*
 * Passes an alpha straight to the linked canvas group without clamping it; Validate rejects an
 * unset group, which is why the setter dereferences it unchecked.
 */
#include "Scripts/Debug/UICanvasGroup.h"

#include "engine/content/Codec.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

void UICanvasGroup::SetAlpha(float alpha) {
  _canvasGroup->alpha = alpha;
}

void UICanvasGroup::Validate() const {
  if (!_canvasGroup)
    throw engine::ContentError(gameObject().path() + ": _canvasGroup: no canvas group is set");
}

void UICanvasGroup::Bind(engine::Binder<UICanvasGroup>& b) {
  b.Field("_canvasGroup", &UICanvasGroup::_canvasGroup);
}
