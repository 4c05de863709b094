/*
 * Lines up a group's children by writing their anchors and positions, never their sizes.
 * PreferredSize and Arrange take the same filtered child list and sum sizes and spacing alike, so
 * the measured size matches what is placed. Both handle rows and columns with one axis index, 0
 * for x and 1 for y.
 */
#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/content/Codec.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectOffset::Bind(Binder<RectOffset>& b) {
  b.Field("left", &RectOffset::left);
  b.Field("right", &RectOffset::right);
  b.Field("top", &RectOffset::top);
  b.Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Bind(Binder<LayoutGroup>& b) {
  b.Field("direction", &LayoutGroup::direction);
  b.Field("spacing", &LayoutGroup::spacing);
  b.Field("padding", &LayoutGroup::padding);
  b.Field("childAlignment", &LayoutGroup::childAlignment);
  b.Method("Arrange", &LayoutGroup::Arrange);
}

namespace {
// Inactive children and those queued for destruction take no space, so the others close the gap.
std::vector<RectTransform*> LaidOut(const Transform& t) {
  std::vector<RectTransform*> out;
  for (Transform* c : t.children())
    if (c->gameObject().activeSelf() && !c->gameObject().destroyQueued())
      if (auto* rt = c->gameObject().GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}
}  // namespace

Vector2 LayoutGroup::PreferredSize() const {
  auto kids = LaidOut(transform());
  // Without children the result is the padding alone.
  Vector2 s{padding.left + padding.right, padding.top + padding.bottom};
  int axis = direction == LayoutDirection::Horizontal ? 0 : 1;
  float along = 0.0f, across = 0.0f;
  for (size_t i = 0; i < kids.size(); ++i) {
    along += kids[i]->sizeDelta[axis] + (i > 0 ? spacing : 0.0f);
    across = std::max(across, kids[i]->sizeDelta[1 - axis]);
  }
  s[axis] += along;
  s[1 - axis] += across;
  return s;
}

void LayoutGroup::Arrange() {
  auto kids = LaidOut(transform());
  if (kids.empty()) return;
  Vector2 f = AnchorFraction(childAlignment);
  int axis = direction == LayoutDirection::Horizontal ? 0 : 1;
  // Margins as (start, end) per axis: x runs left to right, y bottom to top.
  Vector2 padMin{padding.left, padding.bottom}, padMax{padding.right, padding.top};

  float total = 0.0f;
  for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->sizeDelta[axis] + (i > 0 ? spacing : 0.0f);
  // Example for a column with f = 1, top padding 10, heights 30 and 40 and spacing 5: total is 75
  // and blockMin -85, so the cursor starts at -10. The children then cover -40 to -10 and -85 to
  // -45.
  float blockMin = (1.0f - f[axis]) * padMin[axis] - f[axis] * padMax[axis] - f[axis] * total;

  // Rows run left to right; columns top to bottom, so the first child sits at the block's top.
  float cursor = axis == 0 ? blockMin : blockMin + total;
  int cross = 1 - axis;
  for (RectTransform* rt : kids) {
    Vector2 size = rt->sizeDelta;
    Vector2 relMin;
    if (axis == 0) {
      relMin[0] = cursor;
      cursor += size[0] + spacing;
    } else {
      relMin[1] = cursor - size[1];
      cursor -= size[1] + spacing;
    }
    relMin[cross] = (1.0f - f[cross]) * padMin[cross] - f[cross] * padMax[cross] - f[cross] * size[cross];
    // Equal anchors make sizeDelta the child's actual size, which the sums above rely on.
    rt->anchorMin = rt->anchorMax = f;
    // relMin is the child's lower-left corner, while the anchored position places its pivot.
    rt->SetAnchoredPosition(relMin + rt->pivot * size);
  }
}

}  // namespace engine
