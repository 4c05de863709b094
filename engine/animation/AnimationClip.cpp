/*
 * Turns seconds of play into a time inside the clip and reads track values there. Callers look a
 * track up once by part and property, keep its index, and pass it back with a time from ClipTime.
 * Validate enforces the rules this sampling relies on.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>
#include <set>

#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

namespace engine {

float AnimationClip::ClipTime(float elapsed) const {
  if (length <= 0.0f) return 0.0f;
  if (!loop) return std::min(elapsed, length);
  // fmod keeps the sign of its input: with a length of 2, an elapsed -0.5 stays -0.5 and is lifted
  // to 1.5.
  float t = std::fmod(elapsed, length);
  return t < 0.0f ? t + length : t;
}

int AnimationClip::FindTrack(const std::string& path, TrackProperty property) const {
  for (size_t i = 0; i < tracks.size(); ++i)
    if (tracks[i].path == path && tracks[i].property == property) return static_cast<int>(i);
  return -1;
}

// The index must come from a successful FindTrack; -1 is not checked here. A length of 0 tells the
// track not to wrap its tangents.
Vector3 AnimationClip::SampleTrack(int track, float t) const {
  return tracks[static_cast<size_t>(track)].Sample(t, loop ? length : 0.0f);
}

void AnimationClip::Validate() const {
  // Written as a negation so that NaN fails too.
  if (!(length > 0.0f) || !std::isfinite(length))
    throw ContentError("length: expected a clip length above 0 seconds, got " + std::to_string(length));
  std::set<std::pair<std::string, int>> seen;
  for (size_t i = 0; i < tracks.size(); ++i) {
    const AnimationTrack& tr = tracks[i];
    const std::string at = "tracks[" + std::to_string(i) + "]";
    if (tr.path.empty()) throw ContentError(at + ".path: expected the child path of a part");
    if (tr.keys.empty()) throw ContentError(at + ".keys: expected at least one key");
    // FindTrack returns the first match, so a duplicate track would never be played.
    if (!seen.insert({tr.path, static_cast<int>(tr.property)}).second)
      throw ContentError(at + ": a second track for the same part and property (\"" + tr.path + "\")");
    float prev = -1.0f;
    for (size_t k = 0; k < tr.keys.size(); ++k) {
      float t = tr.keys[k].time;
      const std::string kat = at + ".keys[" + std::to_string(k) + "]";
      if (!std::isfinite(t) || t < 0.0f || t > length)
        throw ContentError(kat + ": key time " + std::to_string(t) + " lies outside the clip (0 to " +
                           std::to_string(length) + " s)");
      // Strictly increasing times keep the gap between two keys, which sampling divides by, above
      // zero.
      if (k > 0 && t <= prev)
        throw ContentError(kat + ": key times must increase (" + std::to_string(t) + " after " +
                           std::to_string(prev) + ")");
      prev = t;
    }
  }
}

void AnimationClip::Bind(Binder<AnimationClip>& b) {
  b.Field("length", &AnimationClip::length);
  b.Field("loop", &AnimationClip::loop);
  b.Field("tracks", &AnimationClip::tracks);
}

}  // namespace engine
