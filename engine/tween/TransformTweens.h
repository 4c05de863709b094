#pragma once
#include "engine/core/EnumNames.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Which axes a look-at tween may turn about.
HK_ENUM(AxisConstraint,
        None,  // turn freely to face the point
        Y,     // turn about the vertical axis only (the object keeps its tilt)
)

// Tweens of a Transform. Each dies silently with the transform's object and returns a Tween
// for easing, delay and completion. Durations of 0 or less finish at the first update.

/// Moves the world position to `end`.
Tween TweenMove(Transform& t, const Vector3& end, float duration);
/// Moves the world X coordinate alone; the other two are left to whoever else moves them.
Tween TweenMoveX(Transform& t, float end, float duration);
/// Moves the world Y coordinate alone.
Tween TweenMoveY(Transform& t, float end, float duration);
/// Moves the world Z coordinate alone.
Tween TweenMoveZ(Transform& t, float end, float duration);
/// Moves the local position (relative to the parent) to `end`.
Tween TweenLocalMove(Transform& t, const Vector3& end, float duration);
/// Scales the local scale to `end`.
Tween TweenScale(Transform& t, const Vector3& end, float duration);
/// Scales the local scale uniformly to `end` on every axis.
Tween TweenScale(Transform& t, float end, float duration);
/// Turns the world rotation to the euler angles `end` (degrees), the short way round.
Tween TweenRotate(Transform& t, const Vector3& end, float duration);
/// Turns the world rotation to `end`, the short way round.
Tween TweenRotate(Transform& t, const Quaternion& end, float duration);
/// Turns the object to face `point` as seen from where it stands now; with AxisConstraint::Y
/// only its heading changes. A point at the object's own position leaves the rotation as is.
Tween TweenLookAt(Transform& t, const Vector3& point, float duration,
                  AxisConstraint axisConstraint = AxisConstraint::None, const Vector3& up = Vec3::up);

}  // namespace engine
