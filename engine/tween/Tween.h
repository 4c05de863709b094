#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

/// Handle to a running tween, returned by the builders (TweenMove, TweenScale, Tween::To, ...).
/// Settings chain: `TweenMove(t, p, 1).SetEase(Ease::Linear).OnComplete(fn);`. The handle does
/// not keep the tween alive: once the tween has finished, been killed or lost its target, every
/// call on the handle is a no-op.
///
/// Timing: start values are read at the tween's first update (the tween phase of the frame it
/// was made in, or the first one after its delay); end values are fixed when it is made. The
/// default ease is OutQuad. Durations and delays are not negative (asserted; taken as 0).
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

  /// Uses one of the standard easing curves.
  Tween& SetEase(Ease ease);
  /// Uses an authored curve read at normalised time 0..1 (its value is the fraction covered).
  Tween& SetEase(const AnimationCurve& curve);
  /// Called once, inside the engine's error guard, when the tween reaches its end (not when it
  /// is killed or its target dies).
  Tween& OnComplete(std::function<void()> fn);
  /// Waits `seconds` before the first update (and so before the start value is read).
  Tween& SetDelay(float seconds);
  /// Also dies, silently, with `o` (for Tween::To on a value owned by a component).
  Tween& SetLink(const Object& o);
  /// Stops the tween where it is; with `complete` it first jumps to its end and runs OnComplete.
  void Kill(bool complete = false);
  /// True while the tween has neither finished nor been killed and its target lives.
  bool IsActive() const;

  /// Tweens a real value reached through a getter and a setter, both called inside the guard.
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                  float duration);
  /// Tweens a 3D vector reached through a getter and a setter.
  static Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                  const Vector3& end, float duration);

 private:
  std::weak_ptr<detail::TweenCore> _core;
};

namespace detail {
/// Makes a tween of a value of `target` (nullptr for a free value) and hands it to the current
/// engine's tween manager.
template <class V>
Tween MakeTween(const Object* target, std::function<V()> get, std::function<void(const V&)> set, const V& end,
                float duration);
extern template Tween MakeTween<float>(const Object*, std::function<float()>,
                                       std::function<void(const float&)>, const float&, float);
extern template Tween MakeTween<Vector3>(const Object*, std::function<Vector3()>,
                                         std::function<void(const Vector3&)>, const Vector3&, float);
extern template Tween MakeTween<Quaternion>(const Object*, std::function<Quaternion()>,
                                            std::function<void(const Quaternion&)>, const Quaternion&, float);
}  // namespace detail

}  // namespace engine
