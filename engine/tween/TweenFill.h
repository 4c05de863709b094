#pragma once
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Tweens an image's `fillAmount` to `end`. The end value and every value written are clamped
/// to [0, 1], so overshooting eases stop at the bar's ends. Any object class with a public
/// `float fillAmount` serves (the UI Image in practice).
template <class Image>
Tween TweenFill(Image& image, float end, float duration) {
  static_assert(std::is_base_of_v<Object, Image>, "TweenFill needs an engine object with a fillAmount");
  Ref<Image> r(image);
  return detail::MakeTween<float>(
      &image, [r] { return static_cast<float>(r->fillAmount); },
      [r](const float& v) { r->fillAmount = Mathf::Clamp01(v); }, Mathf::Clamp01(end), duration);
}

}  // namespace engine
