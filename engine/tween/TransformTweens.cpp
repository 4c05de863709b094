/*
 * Builds tweens for a Transform's position, scale and rotation by giving detail::MakeTween a
 * getter, a setter and an end value. The getter is kept for the tween's first update, while the
 * end is fixed here. The uniform scale, Euler and look-at forms work out an end value and pass it
 * to the matching general form. TweenLookAt therefore aims from where the transform stands at the
 * call, and later movement of it or of the point does not change the target rotation.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/core/Ref.h"

namespace engine {

namespace {
// The lambdas hold a Ref, so a tween that outlives its transform never touches freed memory;
// the manager drops such tweens before calling them anyway.
Tween MoveAxis(Transform& t, int axis, float end, float duration) {
  Ref<Transform> r(t);
  return detail::MakeTween<float>(
      &t, [r, axis] { return r->position()[axis]; },
      [r, axis](const float& v) {
        // Reads the position again at each write, so changes made to the other two axes in between
        // are kept.
        Vector3 p = r->position();
        p[axis] = v;
        r->SetPosition(p);
      },
      end, duration);
}
}  // namespace

Tween TweenMove(Transform& t, const Vector3& end, float duration) {
  Ref<Transform> r(t);
  return detail::MakeTween<Vector3>(
      &t, [r] { return r->position(); }, [r](const Vector3& v) { r->SetPosition(v); }, end, duration);
}

Tween TweenMoveX(Transform& t, float end, float duration) {
  return MoveAxis(t, 0, end, duration);
}
Tween TweenMoveY(Transform& t, float end, float duration) {
  return MoveAxis(t, 1, end, duration);
}
Tween TweenMoveZ(Transform& t, float end, float duration) {
  return MoveAxis(t, 2, end, duration);
}

Tween TweenLocalMove(Transform& t, const Vector3& end, float duration) {
  Ref<Transform> r(t);
  return detail::MakeTween<Vector3>(
      &t, [r] { return r->localPosition(); }, [r](const Vector3& v) { r->SetLocalPosition(v); }, end,
      duration);
}

Tween TweenScale(Transform& t, const Vector3& end, float duration) {
  Ref<Transform> r(t);
  return detail::MakeTween<Vector3>(
      &t, [r] { return r->localScale(); }, [r](const Vector3& v) { r->SetLocalScale(v); }, end, duration);
}

Tween TweenScale(Transform& t, float end, float duration) {
  return TweenScale(t, Vector3{end}, duration);
}

Tween TweenRotate(Transform& t, const Quaternion& end, float duration) {
  Ref<Transform> r(t);
  return detail::MakeTween<Quaternion>(
      &t, [r] { return r->rotation(); }, [r](const Quaternion& q) { r->SetRotation(q); }, glm::normalize(end),
      duration);
}

Tween TweenRotate(Transform& t, const Vector3& end, float duration) {
  return TweenRotate(t, Quat::Euler(end), duration);
}

Tween TweenLookAt(Transform& t, const Vector3& point, float duration, AxisConstraint axisConstraint,
                  const Vector3& up) {
  Quaternion now = t.rotation();
  Vector3 dir = point - t.position();
  // Stays the result when no direction can be worked out below, which makes a tween that ends at
  // the current rotation.
  Quaternion end = now;
  if (axisConstraint == AxisConstraint::Y) {
    // Heading about `up` only: keep the object's tilt and swap its yaw for the point's.
    Vector3 u = Vec3::Normalized(up);
    if (u == Vec3::zero) u = Vec3::up;
    // Subtracting the part along `u` leaves the direction within the plane square to it; this
    // needs `u` at unit length.
    Vector3 flat = dir - u * glm::dot(dir, u);
    Vector3 fwd = now * Vec3::forward;
    Vector3 fwdFlat = fwd - u * glm::dot(fwd, u);
    // A point straight along `u`, or an object facing along it, has no heading, and normalising a
    // near-zero vector would give garbage.
    if (glm::length2(flat) > 1e-12f && glm::length2(fwdFlat) > 1e-12f) {
      Vector3 a = glm::normalize(fwdFlat);
      Vector3 b = glm::normalize(flat);
      // Signed angle from a to b about u: a = (0, 0, 1), b = (1, 0, 0), u = (0, 1, 0) gives
      // atan2(1, 0), a quarter turn.
      float angle = std::atan2(glm::dot(glm::cross(a, b), u), glm::dot(a, b));
      // Multiplied on the left, the turn is about `u` in world space and comes after the present
      // rotation, so the tilt against `u` is unchanged.
      end = glm::angleAxis(angle, u) * now;
    }
  } else if (glm::length2(dir) > 1e-12f) {
    end = Quat::LookRotation(dir, up);
  }
  return TweenRotate(t, end, duration);
}

}  // namespace engine
