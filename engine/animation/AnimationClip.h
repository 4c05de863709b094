#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationTrack.h"
#include "engine/content/Asset.h"

namespace engine {

/// A keyframed motion of a figure's parts (content/animations/<name>.json): tracks of local
/// position, rotation and scale per child path. A looping clip wraps its time; a clip that
/// plays once holds its last pose.
class AnimationClip : public Asset {
 public:
  /// Seconds of one play at speed 1.
  float length = 1.0f;
  bool loop = true;
  std::vector<AnimationTrack> tracks;

  /// Clip-local time for `elapsed` seconds of play: wrapped when looping, held at the end if not.
  float ClipTime(float elapsed) const;
  /// The track for a part's property, or -1.
  int FindTrack(const std::string& path, TrackProperty property) const;
  /// A track's value at clip time `t`.
  Vector3 SampleTrack(int track, float t) const;

  /// Length above 0, keys inside the clip and in increasing time, one track per part property.
  void Validate() const override;

  static void Bind(Binder<AnimationClip>& b);
};

}  // namespace engine
