/*
 * Combines a pointer drag, the held keys and the scripted axis into one direction of length 1 at
 * most, and moves the base and knob images to match. A drag runs from BeginDrag through Drag to
 * EndDrag, and calls with another pointer's id are ignored. BeginDrag fixes the origin and radius
 * that every later Drag measures against, and saves the images' rest positions for Release to
 * restore. Present sets scale and tint, and places the knob only while no drag does.
 */
#include "engine/ui/VirtualJoystick.h"

#include "engine/content/Codec.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void VirtualJoystick::Bind(Binder<VirtualJoystick>& b) {
  b.Field("radius", &VirtualJoystick::radius);
  b.Field("deadZone", &VirtualJoystick::deadZone);
  b.Field("floating", &VirtualJoystick::floating);
  b.Field("restScale", &VirtualJoystick::restScale);
  b.Field("restAlpha", &VirtualJoystick::restAlpha);
  b.Field("base", &VirtualJoystick::base);
  b.Field("knob", &VirtualJoystick::knob);
  b.Property("direction", &VirtualJoystick::direction);
  b.Method("Reset", &VirtualJoystick::Reset);
}

namespace {
Vector2 ClampLength(Vector2 v) {
  float m = glm::length(v);
  return m > 1.0f ? v / m : v;
}

Vector2 Keys() {
  auto held = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); };
  Vector2 k{(held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f),
            (held(Key::Up, Key::W) ? 1.0f : 0.0f) - (held(Key::Down, Key::S) ? 1.0f : 0.0f)};
  float m = glm::length(k);
  // Right and Up together give about (0.71, 0.71), so diagonals are no faster; opposite keys
  // cancel to zero, which must not be divided.
  return m > 0.0f ? k / m : k;
}

RectTransform* RectOf(const Ref<Image>& img) {
  Image* i = img.get();
  return i ? i->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

Vector2 VirtualJoystick::direction() const {
  if (!isActiveAndEnabled()) return {0.0f, 0.0f};
  // After a Reset the stick reads zero for the rest of that frame, even with keys held.
  if (Engine::HasInstance() && Engine::Instance().frameCount() == _resetFrame) return {0.0f, 0.0f};
  return ClampLength(_drag + Keys() + Input::scriptedAxis());
}

void VirtualJoystick::JoinSystems() {
  UiSystem::Ensure();
}

float VirtualJoystick::EffectiveRadius() const {
  if (radius > 0.0f) return radius;
  if (Image* b = base.get()) {
    // Measured at full size, whatever scale the stick rests at just now.
    float w = RectTransform::PlacementOf(b->gameObject(), Screen::size()).rect().width;
    float s = b->transform().localScale().x;
    // The measured width includes the resting scale, so it is divided out: 100 units wide at scale
    // 0.5 gives a radius of 100.
    if (w > 0.0f && s > 0.0f) return w * 0.5f / s;
  }
  return 100.0f;
}

void VirtualJoystick::Validate() const {
  // Written as a negated range so that NaN is rejected too.
  if (!(restScale > 0.0f && restScale <= 1.0f))
    throw ContentError(gameObject().path() + ": restScale: must lie in (0, 1]");
  if (!(restAlpha >= 0.0f && restAlpha <= 1.0f))
    throw ContentError(gameObject().path() + ": restAlpha: must lie in [0, 1]");
}

void VirtualJoystick::Present() {
  bool held = dragging();
  Vector2 dir = direction();
  float scale = held ? 1.0f : restScale;
  // Keys or a scripted axis bring the stick to full opacity, but only a drag brings it to full
  // size.
  float alpha = held || glm::length(dir) > 0.0f ? 1.0f : restAlpha;
  for (Image* img : {base.get(), knob.get()}) {
    if (!img) continue;
    Vector3 s = img->transform().localScale();
    img->transform().SetLocalScale({scale, scale, s.z});
    img->SetTint({1.0f, 1.0f, 1.0f, alpha});
  }
  if (held) return;  // the drag places both
  RectTransform* baseRt = RectOf(base);
  RectTransform* knobRt = RectOf(knob);
  if (!baseRt || !knobRt) return;
  Vector2 screen = Screen::size();
  Vector2 centre = baseRt->Placement(screen).origin;
  knobRt->SetPivotPosition(centre + dir * (EffectiveRadius() * scale), screen);
}

void VirtualJoystick::BeginDrag(int pointerId, Vector2 pixel) {
  if (dragging() || !isActiveAndEnabled()) return;
  Vector2 screen = Screen::size();
  UiPlacement area = RectTransform::PlacementOf(gameObject(), screen);
  _pointer = pointerId;
  _radius = EffectiveRadius();
  Present();  // full size before anything is placed under the finger
  RectTransform* baseRt = RectOf(base);
  RectTransform* knobRt = RectOf(knob);
  // Saved before anything is moved, as Release puts the images back here.
  if (baseRt) _baseRest = baseRt->anchoredPosition();
  if (knobRt) _knobRest = knobRt->anchoredPosition();
  if (floating) {
    // A floating stick centres itself under the finger, so the drag starts at zero. A fixed one
    // measures from its base, so a press off centre deflects it at once.
    _origin = area.PixelToCanvas(pixel);
    if (baseRt) baseRt->SetPivotPosition(_origin, screen);
  } else {
    _origin = baseRt ? baseRt->Placement(screen).origin : area.rect().center();
  }
  Drag(pointerId, pixel);
}

void VirtualJoystick::Drag(int pointerId, Vector2 pixel) {
  if (pointerId != _pointer) return;
  Vector2 screen = Screen::size();
  UiPlacement area = RectTransform::PlacementOf(gameObject(), screen);
  // With a radius of 100, a finger 50 units to the right gives (0.5, 0); at 250 units the value is
  // clamped to (1, 0) and the knob stops at the rim.
  Vector2 offset = (area.PixelToCanvas(pixel) - _origin) / _radius;
  Vector2 v = ClampLength(offset);
  // The dead zone silences only the output: the knob below still follows `v`. Values past it are
  // not rescaled, so with a deadZone of 0.2 the output starts at 0.2.
  _drag = glm::length(v) < deadZone ? Vector2{0.0f, 0.0f} : v;
  if (RectTransform* k = RectOf(knob)) k->SetPivotPosition(_origin + v * _radius, screen);
}

void VirtualJoystick::EndDrag(int pointerId) {
  if (pointerId == _pointer) Release();
}

void VirtualJoystick::Release() {
  if (!dragging()) return;
  _pointer = kNoPointer;
  _drag = {0.0f, 0.0f};
  if (RectTransform* b = RectOf(base)) b->SetAnchoredPosition(_baseRest);
  if (RectTransform* k = RectOf(knob)) k->SetAnchoredPosition(_knobRest);
}

void VirtualJoystick::Reset() {
  Release();
  _drag = {0.0f, 0.0f};
  if (Engine::HasInstance()) _resetFrame = Engine::Instance().frameCount();
}

}  // namespace engine
