#pragma once
#include <vector>

namespace engine {

template <class T>
class Binder;

/// One authored key of an AnimationCurve: the value at a time and the slopes either side.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  static void Bind(Binder<Keyframe>& b);
};

/// An authored keyframe curve, evaluated with cubic Hermite segments between keys. Used as a
/// tween easing it is read at normalised time 0..1 and gives the fraction of the way covered.
struct AnimationCurve {
  /// Keys in increasing time (content that breaks the order fails to load).
  std::vector<Keyframe> keys;

  /// Value at `time`; before the first key and after the last the end values hold; an empty
  /// curve is 0 everywhere.
  float Evaluate(float time) const;

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// A curve that leaves (t0, v0) and arrives at (t1, v1) with zero slope.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  static void Bind(Binder<AnimationCurve>& b);
};

}  // namespace engine
