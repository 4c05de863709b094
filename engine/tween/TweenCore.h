#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine::detail {

/// Shared state of one running tween: timing, easing, liveness and callbacks. The value it
/// moves lives in a ValueTween subclass. Owned by the TweenManager; Tween handles see it weakly.
class TweenCore {
 public:
  virtual ~TweenCore() = default;
  /// Reads the start value (at the tween's first update).
  virtual void Begin() = 0;
  /// Writes the value for an eased fraction of the way.
  virtual void Apply(float fraction) = 0;

  /// False once the target or the linked object has died.
  bool alive() const { return (!target || target->object) && (!link || link->object); }
  /// The eased fraction at normalised time t.
  float Eased(float t) const { return curve ? curve->Evaluate(t) : EaseValue(ease, t); }
  /// The object named in error messages, or nullptr.
  const Object* who() const {
    if (target && target->object) return targetName;
    return link && link->object ? linkName : nullptr;
  }

  std::shared_ptr<ObjectHandle> target;  // the object whose value moves; empty for free values
  std::shared_ptr<ObjectHandle> link;    // an extra object the tween dies with
  // What error messages name: a component's object rather than the component, whose own
  // name may be unset (a Transform's is). Only read while the matching handle is alive.
  const Object* targetName = nullptr;
  const Object* linkName = nullptr;
  float duration = 0.0f;
  float delay = 0.0f;
  double elapsed = 0.0;  // seconds since creation, delay included
  bool begun = false;
  bool finished = false;  // completed or killed; swept at the next step
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;
  std::function<void()> onComplete;
};

/// The object whose name stands for `o` in messages.
inline const Object* NameSource(const Object& o) {
  if (auto* c = dynamic_cast<const Component*>(&o)) return &c->gameObject();
  return &o;
}

inline float Interpolate(float a, float b, float f) {
  return f == 1.0f ? b : a + (b - a) * f;
}
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float f) {
  return f == 1.0f ? b : a + (b - a) * f;
}
// Unclamped, so overshooting eases swing past the end rotation and back.
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float f) {
  return f == 1.0f ? b : glm::normalize(glm::slerp(a, b, f));
}

/// A tween of one value reached through a getter and a setter.
template <class V>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<V()> get, std::function<void(const V&)> set, const V& end)
      : _get(std::move(get)), _set(std::move(set)), _end(end) {}
  void Begin() override { _start = _get(); }
  void Apply(float fraction) override { _set(Interpolate(_start, _end, fraction)); }

 private:
  std::function<V()> _get;
  std::function<void(const V&)> _set;
  V _start{};
  V _end;
};

}  // namespace engine::detail
