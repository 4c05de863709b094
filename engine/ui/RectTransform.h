#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;

/// Where one UI element lies, in its root canvas's space.
///
/// Canvas space: for a screen-space canvas, canvas units with the origin at the screen's
/// lower-left corner and y up; multiply by `unitsToPixels` for screen pixels. For a world-space
/// canvas, units in the canvas object's local x/y plane (origin at the canvas object), which
/// the canvas transform maps into the world: world = canvasTransform.TransformPoint({x, y, 0}).
struct UiPlacement {
  /// The outermost canvas above the element (or on it); nullptr when the element is under none,
  /// in which case the screen itself acts as a screen-space canvas with a scale of 1.
  const Canvas* canvas = nullptr;
  /// The element's pivot point, canvas space.
  Vector2 origin{0.0f, 0.0f};
  /// Unscaled size, canvas units.
  Vector2 size{0.0f, 0.0f};
  /// Normalised pivot inside the rect.
  Vector2 pivot{0.5f, 0.5f};
  /// Product of the x/y local scales from the canvas down (the canvas's own scale excluded).
  Vector2 scale{1.0f, 1.0f};
  /// Pixels per canvas unit (the canvas scale factor); 1 for world space.
  float unitsToPixels = 1.0f;

  /// The element's rect in canvas space, scale applied about the pivot.
  Rect rect() const;
  /// rect() in screen pixels, origin bottom-left (meaningful for screen-space canvases).
  Rect pixelRect() const { return rect().Scaled(unitsToPixels); }
  /// A screen pixel in canvas units.
  Vector2 PixelToCanvas(Vector2 pixel) const { return pixel / unitsToPixels; }
  bool worldSpace() const;
};

/// The rectangle of a UI element, on the same object as its Transform.
///
/// The Transform's local position x/y IS the anchored position (the pivot's offset from the
/// anchor reference point), and its local scale x/y scales the rect about the pivot, so local
/// moves and scale tweens of UI objects do what they look like; rotation is not applied to UI.
///
/// Rect math, all in the parent's unscaled units, with P the parent's size and the parent's
/// rect spanning [-parentPivot * P, (1 - parentPivot) * P] around the parent's pivot:
///   aMin = parentMin + anchorMin * P,   aMax = parentMin + anchorMax * P
///   size = (aMax - aMin) + sizeDelta
///   pivotPoint = aMin + (aMax - aMin) * pivot + anchoredPosition
/// then, in canvas space, origin = parent.origin + parent.scale * pivotPoint,
///   scale = parent.scale * localScale.xy,
///   rect = origin + scale * [-pivot * size, (1 - pivot) * size].
/// The root canvas: screen space spans the screen, size = screen / scaleFactor, pivot centred;
/// world space spans its own RectTransform's sizeDelta (the reference resolution without one)
/// around its pivot at the canvas object's origin. An object without a RectTransform under a
/// canvas stretches over its parent (anchors 0..1, sizeDelta 0), moved and scaled by its
/// Transform like any element.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  /// Size when both anchors coincide; otherwise what is added to the anchors' span.
  Vector2 sizeDelta{100.0f, 100.0f};

  /// The pivot's offset from the anchor reference point (the Transform's local x/y).
  Vector2 anchoredPosition() const;
  /// Sets the Transform's local x/y, keeping its z.
  void SetAnchoredPosition(Vector2 p);
  /// Sets the anchors (both), the pivot and the size in one go, for code-built UI.
  void Set(Vector2 anchor, Vector2 size, Vector2 position = {0.0f, 0.0f}, Vector2 pivotPoint = {0.5f, 0.5f});
  /// Anchors spanning the whole parent, with the given insets (left, bottom) and (right, top).
  void Stretch(Vector2 insetMin = {0.0f, 0.0f}, Vector2 insetMax = {0.0f, 0.0f});

  /// This element's placement for a screen of that size (pixels).
  UiPlacement Placement(Vector2 screenSize) const;
  /// The rect in screen pixels, origin bottom-left (screen-space canvases).
  Rect ScreenRect(Vector2 screenSize) const { return Placement(screenSize).pixelRect(); }
  /// Moves the element so that its pivot lands on a canvas-space point.
  void SetPivotPosition(Vector2 canvasPoint, Vector2 screenSize);

  /// Placement of any object: walks up to the outermost canvas and folds back down.
  static UiPlacement PlacementOf(const GameObject& go, Vector2 screenSize);
  /// Placement of a root canvas's own object.
  static UiPlacement PlaceRoot(const Canvas& canvas, Vector2 screenSize);
  /// Placement of `child` inside a parent whose placement is known.
  static UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child);

  static void Bind(Binder<RectTransform>& b);

 private:
  // One object from this one up to the scene root, with its RectTransform and Canvas if any.
  struct Link {
    const GameObject* object = nullptr;
    Ref<RectTransform> rect;
    Ref<Canvas> canvas;
  };
  // The links as found at the current hierarchy version. Finding them costs a dynamic_cast
  // per component per link, more than the placing itself, and UI placed every frame asks for
  // the same ones again and again. Adding a component or reparenting moves the version on; a
  // component that goes away leaves a dead ref, which reads as no component, as it should.
  const std::vector<Link>& Chain() const;
  // The placement of chain[first]'s object.
  static UiPlacement PlaceChain(const std::vector<Link>& chain, size_t first, Vector2 screenSize);
  static UiPlacement PlaceChildAs(const UiPlacement& parent, const GameObject& child,
                                  const RectTransform* rt);

  mutable std::vector<Link> _chain;
  mutable uint64_t _chainVersion = 0;
};

}  // namespace engine
