/*
 * Turns anchors, pivot, size and Transform values into a placement in canvas space. A placement
 * starts at the outermost canvas, or at the screen when there is none, and is folded down one
 * object at a time, each needing only its parent's result. Elements with a RectTransform reuse a
 * chain of links cached by hierarchy version, and other objects are walked afresh.
 * SetPivotPosition runs the same math backwards, so a change to PlaceChildAs has to be matched
 * there.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/content/Codec.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// These defaults stretch over the parent and differ from those of RectTransform, which are centred
// and 100 units wide and high. They apply to an object that has no RectTransform.
struct Shape {
  Vector2 anchorMin{0.0f, 0.0f}, anchorMax{1.0f, 1.0f}, pivot{0.5f, 0.5f}, sizeDelta{0.0f, 0.0f};
};

Shape ShapeOf(const RectTransform* rt) {
  Shape s;
  if (rt) {
    s.anchorMin = rt->anchorMin;
    s.anchorMax = rt->anchorMax;
    s.pivot = rt->pivot;
    s.sizeDelta = rt->sizeDelta;
  }
  return s;
}

Vector2 Xy(const Vector3& v) {
  return {v.x, v.y};
}
}  // namespace

void RectTransform::Bind(Binder<RectTransform>& b) {
  b.Field("anchorMin", &RectTransform::anchorMin);
  b.Field("anchorMax", &RectTransform::anchorMax);
  b.Field("pivot", &RectTransform::pivot);
  b.Field("sizeDelta", &RectTransform::sizeDelta);
  // Stored in the Transform, so it is read through the accessors; clones get it with the
  // Transform's placement, hence no copy of its own.
  FieldInfo f;
  f.name = "anchoredPosition";
  f.read = [](void* self, const Json& j, ReadContext& c) {
    auto* rt = static_cast<RectTransform*>(self);
    Vector2 v = rt->anchoredPosition();
    Codec<Vector2>::Read(v, j, c);
    rt->SetAnchoredPosition(v);
  };
  f.write = [](const void* self, WriteContext& w) {
    return Codec<Vector2>::Write(static_cast<const RectTransform*>(self)->anchoredPosition(), w);
  };
  f.copy = [](const void*, void*, CopyContext&) {};
  b.info().fields.push_back(std::move(f));
}

Rect UiPlacement::rect() const {
  // Scaling about the pivot leaves origin fixed: on one axis, origin 100, size 50, pivot 0.5 and
  // scale 2 give 50 to 150.
  Vector2 lo = origin + scale * (-pivot * size);
  Vector2 hi = origin + scale * ((Vector2{1.0f, 1.0f} - pivot) * size);
  return Rect::MinMax(lo, hi);
}

bool UiPlacement::worldSpace() const {
  return canvas && canvas->renderMode == RenderMode::WorldSpace;
}

Vector2 RectTransform::anchoredPosition() const {
  return Xy(transform().localPosition());
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  // The local z is read first because the setter replaces all three coordinates.
  Vector3 l = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, l.z});
}

void RectTransform::Set(Vector2 anchor, Vector2 size, Vector2 position, Vector2 pivotPoint) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  pivot = pivotPoint;
  SetAnchoredPosition(position);
}

void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  // With pivot p the rect's edges are offset by insetMin and -insetMax when
  // sizeDelta = -(insetMin + insetMax) and anchoredPosition = insetMin * (1 - p) - insetMax * p.
  sizeDelta = -(insetMin + insetMax);
  // Uses the current pivot, so set the pivot before calling Stretch. With insets 10 and 30 and
  // pivot 0.5, sizeDelta is -40 and the position is 5 - 15 = -10; in a parent 100 wide the element
  // is 60 wide and spans 10 to 70.
  SetAnchoredPosition(insetMin * (Vector2{1.0f, 1.0f} - pivot) - insetMax * pivot);
}

UiPlacement RectTransform::PlaceRoot(const Canvas& canvas, Vector2 screen) {
  UiPlacement p;
  p.canvas = &canvas;
  if (canvas.renderMode == RenderMode::ScreenSpace) {
    p.unitsToPixels = canvas.ScaleFactor(screen);
    // Dividing by the factor gives the screen in canvas units: 2160 pixels at a factor of 2 are
    // 1080 units. The centred pivot then sits at half the size, which puts the lower-left corner
    // at (0, 0).
    p.size = screen / p.unitsToPixels;
    p.pivot = {0.5f, 0.5f};
    p.origin = p.size * 0.5f;
  } else {
    const auto* rt = canvas.GetComponent<RectTransform>();
    p.unitsToPixels = 1.0f;
    p.size = rt ? rt->sizeDelta : canvas.referenceResolution;
    p.pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    // The canvas object is itself the origin here, and its position and scale are left to its
    // transform; adding them here would count them twice.
    p.origin = {0.0f, 0.0f};
  }
  return p;
}

UiPlacement RectTransform::PlaceChild(const UiPlacement& parent, const GameObject& child) {
  return PlaceChildAs(parent, child, child.GetComponent<RectTransform>());
}

UiPlacement RectTransform::PlaceChildAs(const UiPlacement& parent, const GameObject& child,
                                        const RectTransform* rt) {
  Shape s = ShapeOf(rt);
  const Transform& t = child.transform();
  // Offsets here are measured from the parent's pivot, not its corner, in the parent's unscaled
  // units.
  Vector2 parentMin = -parent.pivot * parent.size;
  Vector2 aMin = parentMin + s.anchorMin * parent.size;
  Vector2 aMax = parentMin + s.anchorMax * parent.size;
  // On one axis, a parent of size 200 with pivot 0.5 has parentMin -100. Anchors 0 and 1, pivot
  // 0.5 and local position 10 give 0 + 10 = 10, and a sizeDelta of -40 makes the size 160.
  Vector2 local = aMin + (aMax - aMin) * s.pivot + Xy(t.localPosition());

  UiPlacement p;
  p.canvas = parent.canvas;
  p.unitsToPixels = parent.unitsToPixels;
  p.size = (aMax - aMin) + s.sizeDelta;
  p.pivot = s.pivot;
  // Only the parent's scale moves the pivot; the child's own scale joins in below, for its rect
  // and its children. A parent at 100 with scale 2 puts a local offset of 10 at 120.
  p.origin = parent.origin + parent.scale * local;
  p.scale = parent.scale * Xy(t.localScale());
  return p;
}

UiPlacement RectTransform::PlacementOf(const GameObject& go, Vector2 screen) {
  if (const auto* rt = go.GetComponent<RectTransform>()) return rt->Placement(screen);
  // The chain from the outermost canvas (or the scene root when there is none) down to go.
  std::vector<const GameObject*> chain;
  size_t rootIndex = std::string::npos;
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    // Later hits overwrite earlier ones, so the outermost canvas is the one left.
    if (t->gameObject().GetComponent<Canvas>()) rootIndex = chain.size() - 1;
  }
  UiPlacement p;
  size_t start;
  if (rootIndex != std::string::npos) {
    p = PlaceRoot(*chain[rootIndex]->GetComponent<Canvas>(), screen);
    start = rootIndex;
  } else {
    p.size = screen;
    p.origin = screen * 0.5f;
    // One past the last entry, so the loop places the scene root too. With a canvas, start is its
    // own index and the loop begins just below it, since PlaceRoot has already placed it.
    start = chain.size();
  }
  for (size_t i = start; i-- > 0;) p = PlaceChild(p, *chain[i]);
  return p;
}

const std::vector<RectTransform::Link>& RectTransform::Chain() const {
  const uint64_t version = GameObject::hierarchyVersion();
  // The empty test forces the first lookup even if the version equals the initial 0.
  if (_chainVersion == version && !_chain.empty()) return _chain;
  _chain.clear();
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    _chain.push_back(
        {&go, Ref<RectTransform>(go.GetComponent<RectTransform>()), Ref<Canvas>(go.GetComponent<Canvas>())});
  }
  _chainVersion = version;
  return _chain;
}

UiPlacement RectTransform::PlaceChain(const std::vector<Link>& chain, size_t first, Vector2 screen) {
  // From the outermost canvas (or the scene root when there is none) down to chain[first].
  size_t rootIndex = std::string::npos;
  // Canvas refs are read anew on each call, so a canvas destroyed since the links were found is
  // passed over.
  for (size_t i = first; i < chain.size(); ++i)
    if (chain[i].canvas.get()) rootIndex = i;
  UiPlacement p;
  size_t start;
  if (rootIndex != std::string::npos) {
    p = PlaceRoot(*chain[rootIndex].canvas.get(), screen);
    start = rootIndex;
  } else {
    p.size = screen;
    p.origin = screen * 0.5f;
    start = chain.size();
  }
  // Stops after placing chain[first]. When that object is the outermost canvas the body never runs
  // and PlaceRoot's result stands.
  for (size_t i = start; i-- > first;) p = PlaceChildAs(p, *chain[i].object, chain[i].rect.get());
  return p;
}

UiPlacement RectTransform::Placement(Vector2 screen) const {
  return PlaceChain(Chain(), 0, screen);
}

void RectTransform::SetPivotPosition(Vector2 canvasPoint, Vector2 screen) {
  const auto& chain = Chain();
  if (const Canvas* c = chain.front().canvas.get(); c && c->isRootCanvas())
    return;  // placed by the screen or its transform
  UiPlacement parent;
  if (chain.size() > 1) {
    // Index 1 is the parent, whose placement does not depend on the position about to be set.
    parent = PlaceChain(chain, 1, screen);
  } else {
    parent.size = screen;
    parent.origin = screen * 0.5f;
  }
  Vector2 parentMin = -parent.pivot * parent.size;
  Vector2 aMin = parentMin + anchorMin * parent.size;
  Vector2 aMax = parentMin + anchorMax * parent.size;
  Vector2 sc = parent.scale;
  // With no scale on an axis every local position lands on the same point, and the division below
  // would be by zero, so the element stays where it is.
  if (sc.x == 0.0f || sc.y == 0.0f) return;
  Vector2 local = (canvasPoint - parent.origin) / sc;
  // Solves PlaceChildAs for the local position. With a parent at 100, scale 2 and an anchor
  // reference of 0, canvas point 120 gives (120 - 100) / 2 = 10.
  SetAnchoredPosition(local - (aMin + (aMax - aMin) * pivot));
}

}  // namespace engine
