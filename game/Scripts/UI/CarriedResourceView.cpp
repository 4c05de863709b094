/*
 * Shows one carried amount. Awake picks the icon for the configured resource, and SetCount then
 * compares each number with the last one shown, so it can be called every frame without restarting
 * the bounce.
 */
#include "Scripts/UI/CarriedResourceView.h"

#include <string>

#include "Scripts/Configs/ResourcesData.h"
#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CarriedResourceView::Awake() {
  if (_icon && _resourcesData)
    if (auto data = _resourcesData->GetResourceDataByType(_resourceType))
      _icon->sprite = data->resourceSprite;
}

void CarriedResourceView::SetCount(int count) {
  const bool show = count > 0;
  // Done before the unchanged-count exit: the shown number starts at 0, so a view authored active
  // would otherwise stay visible after a first SetCount(0).
  if (gameObject().activeSelf() != show) gameObject().SetActive(show);
  if (count == _shown) return;
  _shown = count;
  if (_count) _count->SetText(std::to_string(count));
  if (!show) return;
  // Jumps to the peak, then eases back to 1.
  transform().SetLocalScale(engine::Vector3{_bounceScale});
  engine::TweenScale(transform(), engine::Vector3{1.0f}, _bounceTime);
}

void CarriedResourceView::Bind(engine::Binder<CarriedResourceView>& b) {
  b.Field("_resourceType", &CarriedResourceView::_resourceType);
  b.Field("_icon", &CarriedResourceView::_icon);
  b.Field("_count", &CarriedResourceView::_count);
  b.Field("_resourcesData", &CarriedResourceView::_resourcesData);
  b.Field("_bounceScale", &CarriedResourceView::_bounceScale);
  b.Field("_bounceTime", &CarriedResourceView::_bounceTime);
  b.Property("shownCount", &CarriedResourceView::shownCount);
}
