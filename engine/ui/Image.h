#pragma once
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// How an Image shows a partial fillAmount. None draws the whole sprite.
HK_ENUM(FillMethod, None, Horizontal, Vertical, Radial360)

/// A sprite (or a plain color without one) filling its RectTransform.
class Image : public Graphic {
 public:
  /// Where a fill starts. Horizontal: Left, Right; Vertical: Bottom, Top;
  /// Radial360: Bottom, Right, Top, Left (the edge the sweep starts from).
  enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum Origin360 { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  Ref<Sprite> sprite;
  FillMethod fillMethod = FillMethod::None;
  /// Visible part in [0, 1] (values outside are clamped when drawn).
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  /// Radial fills sweep clockwise when set.
  bool fillClockwise = true;
  /// Draws the sprite at its own aspect ratio, centred in the rect.
  bool preserveAspect = false;

  /// Sets fillAmount, clamped to [0, 1].
  void SetFillAmount(float amount);
  /// The rect the picture occupies inside `rect` (smaller when preserveAspect keeps the ratio).
  Rect DrawRect(const Rect& rect) const;
  /// The visible part as a triangle list (three points each) in normalised coordinates of the
  /// draw rect: (0, 0) its lower-left corner, (1, 1) its upper-right one. Position and texture
  /// coordinate of a point q follow by linear mapping: pos = rect.min + q * rect.size, and the
  /// sprite's uv interpolated the same way (remember the sprite's v runs from its top, so
  /// v = vBottom + q.y * (vTop - vBottom)). Empty when nothing is visible.
  std::vector<Vector2> FillTriangles() const;

  static void Bind(Binder<Image>& b);
};

}  // namespace engine
