#pragma once
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Vector.h"

namespace engine {

/// Where a canvas draws: over the screen, or as a flat panel placed in the world.
HK_ENUM(RenderMode, ScreenSpace, WorldSpace)

/// Root of a UI tree. Screen-space canvases cover the whole screen and are scaled so that the
/// reference resolution fits it; world-space canvases are panels whose units the canvas
/// object's transform maps into the world (a scale of 0.01 makes 100 units one metre).
/// The outermost canvas above an element decides its space; the nearest one its sorting order.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpace;
  /// The screen size the UI was authored for, in canvas units (portrait phone by default).
  Vector2 referenceResolution{1080.0f, 1920.0f};
  /// 0 scales with the screen's width, 1 with its height, between blends the two (logarithmically).
  float matchWidthOrHeight = 0.5f;
  /// Canvases with a higher order draw on top and take presses first.
  int sortingOrder = 0;

  /// Pixels per canvas unit on a screen of that size (1 for world-space canvases), times the
  /// interface scale.
  float ScaleFactor(Vector2 screenSize) const;
  /// The player's interface size: every screen-space canvas is drawn this much larger (1 as
  /// authored; clamped to 0.5..2). Anchored elements keep their corners, so a larger interface
  /// grows inward from the screen's edges; it grows only while the reference width still fits
  /// across the screen (a portrait phone of the authored shape has no room to spare).
  static void SetInterfaceScale(float scale);
  static float interfaceScale();
  /// The outermost canvas above this one (this one when it is outermost).
  Canvas& rootCanvas();
  bool isRootCanvas() const;

  static void Bind(Binder<Canvas>& b);

 protected:
  /// Engine hook: makes sure the interface system runs.
  void JoinSystems() final;
};

}  // namespace engine
