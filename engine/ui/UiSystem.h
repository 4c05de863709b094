#pragma once
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class VirtualJoystick;

/// One UI element of the active canvases, as the walk of UiSystem::Collect finds it.
struct UiElement {
  GameObject* object = nullptr;
  UiPlacement placement;
  /// Sorting order of the nearest canvas above (or on) the object.
  int sortingOrder = 0;
  /// Product of the CanvasGroup alphas above (or on) the object.
  float alpha = 1.0f;
  /// Whether presses stop here (no CanvasGroup above lets them through).
  bool blocksRaycasts = true;
};

/// One thing for the renderer to draw, in back-to-front order.
struct UiDrawItem {
  /// An Image or a Text (check with dynamic_cast); valid until the scene changes.
  Graphic* graphic = nullptr;
  UiPlacement placement;
  /// The element's rect: screen pixels (origin bottom-left) for screen-space canvases,
  /// canvas-local units for world-space ones (placement.worldSpace()).
  Rect rect;
  int sortingOrder = 0;
  /// CanvasGroup alpha to multiply into every color drawn for the item.
  float alpha = 1.0f;
  /// c x the graphic's tint, alpha also x the CanvasGroup alpha (for text run colors too).
  Color Modulate(Color c) const;
  /// The graphic's own color, modulated.
  Color color() const;
};

/// What lies under a screen pixel, as press routing sees it.
struct UiHit {
  /// The topmost element that takes presses there, or nullptr when the pixel is free.
  GameObject* top = nullptr;
  /// The button that gets the press (interactable or not), or nullptr.
  Button* button = nullptr;
  /// The joystick that gets the press when no button does, or nullptr.
  VirtualJoystick* joystick = nullptr;
  /// With a button: a joystick area under it, which takes the press over if it slides off the
  /// button.
  VirtualJoystick* joystickBelow = nullptr;
};

/// Routes pointer presses to the UI, first thing in every frame.
///
/// Elements are ordered by their nearest canvas's sortingOrder, then by hierarchy order
/// (depth first, later siblings on top); only screen-space canvases take presses. A press goes
/// to the topmost element under the pointer that is a raycast target (an enabled Graphic with
/// raycastTarget, or a joystick's area) and that no CanvasGroup lets through. The Button on that
/// element or its nearest parent takes it: a non-interactable one swallows it, an interactable
/// one clicks when the press is released over it. A press whose topmost element has no Button
/// goes to a joystick area under the pointer (possibly further down), so decorations over the
/// stick do not block it; otherwise nothing gets it. A press on an interactable button over a
/// joystick area that slides off the button (which cancels the click) becomes the stick's drag
/// from where the finger came down, so a small button in the stick's corner cannot swallow the
/// thumb that steers. Each pointer (the mouse, each touch) is
/// routed on its own, so one thumb can steer while the other taps.
class UiSystem : public EngineSystem {
 public:
  /// Pointer id of the mouse (touches use their own ids, 0 and up).
  static constexpr int kMousePointer = -1;

  /// The UI system of the current engine, made on first use.
  static UiSystem& Get();
  /// Makes sure the current engine has a UI system (called by UI components as they enable).
  static void Ensure();

  UiSystem() : EngineSystem({Phase::Input}, 0) {}
  /// Input phase: routes this frame's presses, moves and releases.
  void Step(Phase phase, float dt) override;

  /// What a press at a screen pixel would reach now.
  UiHit Raycast(Vector2 pixel) const;

  /// Every element under an active, enabled canvas of the engine's scenes (active scene first,
  /// then the persistent one), in drawing order.
  static std::vector<UiElement> Collect(Engine& engine, Vector2 screenSize);
  /// The graphics to draw, back to front (enabled Images and Texts of Collect's elements).
  static std::vector<UiDrawItem> CollectDrawItems(Engine& engine, Vector2 screenSize);

  /// The tap of the input script: clicks the object's Button (on it or its nearest parent) when
  /// that is interactable, active and allowed by its CanvasGroups. False otherwise.
  static bool Tap(GameObject& target);
  /// Installs Tap as the Input tap handler.
  static void InstallTapHandler();

 private:
  struct Pointer {
    Ref<Button> button;
    Ref<VirtualJoystick> joystick;
    Ref<VirtualJoystick> joystickBelow;  // takes over from the button if the press drags
    Vector2 start;
  };
  void Press(int id, Vector2 pixel);
  void Move(int id, Vector2 pixel);
  void Release(int id, Vector2 pixel);

  std::map<int, Pointer> _pointers;
};

}  // namespace engine
