#pragma once
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/Text.h"

namespace engine {

/// Inner margins of a layout group, in canvas units.
struct RectOffset {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  static void Bind(Binder<RectOffset>& b);
};

HK_ENUM(LayoutDirection, Horizontal, Vertical)

/// Places its active children in a row (left to right) or a column (top to bottom) by sibling
/// index, every LateUpdate. Each child's anchors are set to the alignment point of this rect
/// (so the arrangement holds whatever size the parent ends up with) and its sizeDelta is its
/// size; scale is not taken into account. Children without a RectTransform are skipped.
///
/// With W the children's total extent along the axis plus spacing between them, the block
/// starts (relative to the anchor point) at (1 - f) * padStart - f * padEnd - f * W, where f
/// is the alignment fraction along that axis; across the axis each child is aligned alone.
class LayoutGroup : public Component {
 public:
  LayoutDirection direction = LayoutDirection::Horizontal;
  float spacing = 0.0f;
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// Places the children now.
  void Arrange();
  /// Total size the children take, padding included.
  Vector2 PreferredSize() const;

  void Start() override { Arrange(); }
  void LateUpdate() override { Arrange(); }
  static void Bind(Binder<LayoutGroup>& b);
};

}  // namespace engine
