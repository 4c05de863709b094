/*
 * Evaluates keyframe curves, builds simple two-key ones and binds the types for reading from
 * content. Evaluate answers times outside the keys first, then finds the segment around the time
 * and blends its two keys. That search relies on ordered keys, which the wrapped reader checks;
 * curves built in code bypass the check.
 */
#include "engine/tween/AnimationCurve.h"

#include "engine/content/Codec.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key at or after `time`: with keys at 0, 1 and 3, time 2 gives hi = 2.
  size_t hi = 1;
  while (hi < keys.size() - 1 && keys[hi].time < time) ++hi;
  const Keyframe& a = keys[hi - 1];
  const Keyframe& b = keys[hi];
  float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  float s = (time - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  // Tangents are slopes per unit time; Hermite wants them per unit of the segment parameter.
  float m0 = a.outTangent * span;
  float m1 = b.inTangent * span;
  // Keys (0, 0) and (2, 1) with slopes 0.5 give s = 0.5 and m0 = m1 = 1 at time 1; the tangent
  // terms 0.125 and -0.125 cancel, leaving 0.5.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * m1;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}}};
}

void Keyframe::Bind(Binder<Keyframe>& b) {
  b.Field("time", &Keyframe::time);
  b.Field("value", &Keyframe::value);
  b.Field("inTangent", &Keyframe::inTangent);
  b.Field("outTangent", &Keyframe::outTangent);
}

void AnimationCurve::Bind(Binder<AnimationCurve>& b) {
  b.Field("keys", &AnimationCurve::keys);
  // Evaluation walks the keys in order, so an unordered curve is an authoring mistake.
  FieldInfo& f = b.info().fields.back();
  // Wraps the field's own reader, which must run first to fill the keys. Equal times pass and make
  // a step.
  f.read = [read = f.read](void* self, const Json& j, ReadContext& c) {
    read(self, j, c);
    const auto& authored = static_cast<AnimationCurve*>(self)->keys;
    for (size_t i = 1; i < authored.size(); ++i)
      if (authored[i].time < authored[i - 1].time) {
        ReadContext::Scope s(c, "[" + std::to_string(i) + "]");
        return c.Error("keyframes must be in increasing time");
      }
  };
}

}  // namespace engine
