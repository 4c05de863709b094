/*
 * Creates tweens and adjusts them through weak handles. Both To overloads go through MakeTween,
 * which wraps the accessors in a ValueTween, hands ownership to the current TweenManager and
 * returns a handle. Each later call on the handle locks it first, so it does nothing once the
 * tween is gone.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  if (auto c = _core.lock()) {
    c->ease = ease;
    // Eased prefers a curve whenever one is set, so a leftover curve would hide the new ease.
    c->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (auto c = _core.lock()) c->curve = curve;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto c = _core.lock()) c->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (!HK_ASSERT(seconds >= 0.0f, "a tween's delay cannot be negative")) seconds = 0.0f;
  if (auto c = _core.lock()) c->delay = seconds;
  return *this;
}

Tween& Tween::SetLink(const Object& o) {
  if (auto c = _core.lock()) {
    c->link = o.handle();
    c->linkName = detail::NameSource(o);
  }
  return *this;
}

void Tween::Kill(bool complete) {
  auto c = _core.lock();
  if (!c) return;
  // A plain kill only sets the flag: Step may be walking its list at this moment, and it erases
  // flagged tweens after the walk.
  if (complete)
    TweenManager::Complete(*c);
  else
    c->finished = true;
}

// A finished tween stays in the manager until the next sweep, so a successful lock alone does not
// mean it is running.
bool Tween::IsActive() const {
  auto c = _core.lock();
  return c && !c->finished && c->alive();
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
  // With no target, only SetLink can tie this tween to an object's lifetime.
  return detail::MakeTween<float>(
      nullptr, std::move(getter), [set = std::move(setter)](const float& v) { set(v); }, end, duration);
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                const Vector3& end, float duration) {
  return detail::MakeTween<Vector3>(nullptr, std::move(getter), std::move(setter), end, duration);
}

namespace detail {
template <class V>
Tween MakeTween(const Object* target, std::function<V()> get, std::function<void(const V&)> set, const V& end,
                float duration) {
  HK_ASSERT(get && set, "a tween needs both a getter and a setter");
  if (!HK_ASSERT(duration >= 0.0f, "a tween's duration cannot be negative")) duration = 0.0f;
  auto core = std::make_shared<ValueTween<V>>(std::move(get), std::move(set), end);
  if (target) {
    core->target = target->handle();
    core->targetName = NameSource(*target);
  }
  core->duration = duration;
  // Must be taken before the move below empties core.
  std::weak_ptr<TweenCore> weak = core;
  TweenManager::Current().Add(std::move(core));
  return Tween(std::move(weak));
}
// The template body is visible only in this source file, so each value type needs an instantiation
// here to link.
template Tween MakeTween<float>(const Object*, std::function<float()>, std::function<void(const float&)>,
                                const float&, float);
template Tween MakeTween<Vector3>(const Object*, std::function<Vector3()>,
                                  std::function<void(const Vector3&)>, const Vector3&, float);
template Tween MakeTween<Quaternion>(const Object*, std::function<Quaternion()>,
                                     std::function<void(const Quaternion&)>, const Quaternion&, float);
}  // namespace detail

}  // namespace engine
