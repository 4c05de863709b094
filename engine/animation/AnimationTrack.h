#pragma once
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class Binder;

/// Which part of a local transform a track drives.
HK_ENUM(TrackProperty, Position, Rotation, Scale)

/// How a track moves between its keys: a smooth curve through them (Catmull-Rom tangents,
/// flat at the ends of a clip that plays once), straight lines, or holding each key's value.
HK_ENUM(TrackCurve, Smooth, Linear, Step)

/// One key of a track: a time in seconds from the clip's start and a 3D value. Authored as
/// [time, x, y, z].
struct AnimationKey {
  float time = 0.0f;
  Vector3 value{0.0f};
};

/// Keys for one property of one part of a figure, the part named by its child path below the
/// animated object ("Hips/Torso/ArmR"). Values are relative to the part's authored rest pose:
/// a position offset added to it, euler degrees turned after its rest rotation, a scale factor
/// multiplying its rest scale, so one clip serves figures of different build.
struct AnimationTrack {
  std::string path;
  TrackProperty property = TrackProperty::Rotation;
  TrackCurve curve = TrackCurve::Smooth;
  std::vector<AnimationKey> keys;

  /// The value at `time`; `loopLength` > 0 wraps the curve's tangents round a looping clip whose
  /// first key is at 0 and last at the clip's end. Before the first key and after the last the
  /// end values hold.
  Vector3 Sample(float time, float loopLength) const;

  /// The value of a property that no track drives (no offset, no turn, unit scale).
  static Vector3 Neutral(TrackProperty p) {
    return p == TrackProperty::Scale ? Vector3{1.0f} : Vector3{0.0f};
  }

  static void Bind(Binder<AnimationTrack>& b);
};

}  // namespace engine
