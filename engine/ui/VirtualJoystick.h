#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"

namespace engine {

/// The on-screen stick that steers the character. Its own rect is the drag area: a press that
/// starts there (and not on a button) drags it. Floating: the base jumps to where the finger
/// first touches and the direction is the finger's offset from there over `radius`, clamped
/// to length 1; offsets shorter than deadZone x radius count as zero, so a resting thumb does
/// not creep. On a desktop the arrow keys and WASD push it too, and the runner's scripted axis
/// adds to it; the sum is clamped to length 1. Joystick right is +x, up is +y.
///
/// Out of a finger's hold the stick rests small and faint at its authored place (restScale,
/// restAlpha), so it covers little of the world; a press brings it to full size under the
/// finger and a release sends it back. Keys and the scripted axis show at the rest place, the
/// knob deflected by the direction they give. Only the look changes: the direction a drag
/// gives depends on the full-size radius alone.
class VirtualJoystick : public Component {
 public:
  /// Knob travel in canvas units; 0 takes half the base's width (100 without a base).
  float radius = 0.0f;
  /// Fraction of the radius below which a drag gives no direction (finger drags only).
  float deadZone = 0.05f;
  /// Base follows the first touch; when off the base stays put and is the centre of the stick.
  bool floating = true;
  /// Size of the base and knob while no finger holds the stick (1 = as authored).
  float restScale = 1.0f;
  /// Opacity of the stick while no finger holds it and neither keys nor script push it.
  float restAlpha = 1.0f;
  /// The ring (moved to the touch point when floating) and the knob (moved with the finger);
  /// both optional, both drawn as ordinary Images.
  Ref<Image> base;
  Ref<Image> knob;

  /// Current direction, length at most 1; zero while inactive and for the rest of the frame
  /// after Reset().
  Vector2 direction() const;
  /// Ends the drag in progress (the finger must lift and touch again) and returns the direction
  /// to zero; held keys and the scripted axis count again from the next frame's input poll.
  void Reset();
  /// True while a finger drags the stick.
  bool dragging() const { return _pointer != kNoPointer; }

  /// A press at a screen pixel starts a drag (called by the UI system's routing).
  void BeginDrag(int pointerId, Vector2 pixel);
  /// The finger moved; ignored for other pointers.
  void Drag(int pointerId, Vector2 pixel);
  /// The finger lifted; ignored for other pointers.
  void EndDrag(int pointerId);

  /// Brings the look in line with this frame's hold and direction.
  void LateUpdate() final { Present(); }
  /// Rest scale in (0, 1], rest opacity in [0, 1].
  void Validate() const final;

  static void Bind(Binder<VirtualJoystick>& b);

 protected:
  /// Engine hook: makes sure the interface system runs.
  void JoinSystems() final;
  /// Engine hook: a joystick switched off lets go.
  void LeaveSystems() final { Reset(); }

  static constexpr int kNoPointer = -1000;

 private:
  float EffectiveRadius() const;
  void Present();
  void Release();

  int _pointer = kNoPointer;
  Vector2 _origin{0.0f, 0.0f};  // canvas units
  float _radius = 100.0f;
  Vector2 _drag{0.0f, 0.0f};
  Vector2 _baseRest{0.0f, 0.0f}, _knobRest{0.0f, 0.0f};
  uint64_t _resetFrame = UINT64_MAX;
};

}  // namespace engine
