/*
 * Reads and writes keys as four-number arrays and evaluates a track at a given time. Sample holds
 * the end values outside the keys, finds the two keys around the time by binary search, and blends
 * them by the track's curve; the smooth curve also asks Tangent for the slope at both keys.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>

#include "engine/content/Codec.h"

namespace engine {

// Keys are authored compactly, [time, x, y, z], since a clip holds dozens of them.
template <>
struct Codec<AnimationKey> {
  static void Read(AnimationKey& k, const Json& j, ReadContext& c) {
    // The whole array is checked before anything is assigned, so a malformed key leaves k
    // untouched.
    if (!j.is_array() || j.size() != 4) return c.Expected("a key [time, x, y, z]", j);
    for (auto& n : j)
      if (!n.is_number()) return c.Expected("a key [time, x, y, z] of numbers", j);
    k.time = static_cast<float>(j[0].get<double>());
    k.value = {static_cast<float>(j[1].get<double>()), static_cast<float>(j[2].get<double>()),
               static_cast<float>(j[3].get<double>())};
  }
  static Json Write(const AnimationKey& k, WriteContext&) {
    return Json::array({JsonText::FromFloat(k.time), JsonText::FromFloat(k.value.x),
                        JsonText::FromFloat(k.value.y), JsonText::FromFloat(k.value.z)});
  }
  static void Copy(const AnimationKey& s, AnimationKey& d, CopyContext&) { d = s; }
};

namespace {
// Slope of the curve at key i, in value per second, from its neighbours; a looping track borrows
// the neighbours across the seam, the free ends of a track are flat (the motion eases in and out).
Vector3 Tangent(const std::vector<AnimationKey>& k, size_t i, float loopLength) {
  const size_t n = k.size();
  bool wraps = loopLength > 0.0f && n > 2 && k.front().time <= 0.0f && k.back().time >= loopLength;
  float tPrev, tNext;
  Vector3 vPrev, vNext;
  if (i > 0) {
    tPrev = k[i - 1].time;
    vPrev = k[i - 1].value;
  } else if (wraps) {
    // In a loop the last key is the same moment as the first, so the neighbour is the one before
    // it. With keys at 0, 0.5, 1.5 and 2 in a 2 s loop, the first key looks back to -0.5 and the
    // last ahead to 2.5, which gives both the same slope and hides the seam.
    tPrev = k[n - 2].time - loopLength;
    vPrev = k[n - 2].value;
  } else {
    return Vector3{0.0f};
  }
  if (i + 1 < n) {
    tNext = k[i + 1].time;
    vNext = k[i + 1].value;
  } else if (wraps) {
    tNext = k[1].time + loopLength;
    vNext = k[1].value;
  } else {
    return Vector3{0.0f};
  }
  float span = tNext - tPrev;
  return span > 0.0f ? (vNext - vPrev) / span : Vector3{0.0f};
}
}  // namespace

Vector3 AnimationTrack::Sample(float time, float loopLength) const {
  if (keys.empty()) return Neutral(property);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const AnimationKey& k) { return t < k.time; });
  // The early returns leave time strictly between the first and last key, so hi is at least 1 and
  // below the key count.
  size_t hi = static_cast<size_t>(it - keys.begin());
  size_t lo = hi - 1;
  const AnimationKey& a = keys[lo];
  const AnimationKey& b = keys[hi];
  float h = b.time - a.time;
  if (curve == TrackCurve::Step || h <= 0.0f) return a.value;
  float s = (time - a.time) / h;
  if (curve == TrackCurve::Linear) return a.value + (b.value - a.value) * s;
  float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite weights. Slopes are per second, hence the factor h. Halfway, s = 0.5, the
  // weights are 0.5, 0.125, 0.5 and -0.125.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return a.value * h00 + Tangent(keys, lo, loopLength) * (h10 * h) + b.value * h01 +
         Tangent(keys, hi, loopLength) * (h11 * h);
}

void AnimationTrack::Bind(Binder<AnimationTrack>& b) {
  b.Field("path", &AnimationTrack::path);
  b.Field("property", &AnimationTrack::property);
  b.Field("curve", &AnimationTrack::curve);
  b.Field("keys", &AnimationTrack::keys);
}

}  // namespace engine
