#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Vector.h"

namespace engine {

/// What a query past either end of a path does.
HK_ENUM(EndOfPathInstruction,
        Loop,     // wrap round to the start (a closed road ends where it starts)
        Reverse,  // come back along the path, ping-pong; on the way back directions point backwards
        Stop,     // hold at the nearer end
)

/// A road made of cubic Bezier segments, authored in the object's local space and sampled into
/// an evenly spaced polyline with cumulative distances. Queries take and give world values:
/// points go through the object's Transform. Distances are measured along the authored curve,
/// so a scaled path object moves the points but not the distances. "Time" is the normalised
/// distance, 0 at the start and 1 at the end.
///
/// The samples are rebuilt on the first query after the points (SetPoints, a new version) or
/// `spacing` change; queries otherwise cost a lookup, never a comparison of the points.
class PathCurve : public Component {
 public:
  /// Bezier points: anchor, control, control, anchor, control, control, anchor, ... that is
  /// 3n + 1 points for n segments. A loop ends on its first anchor. Trailing points that do not
  /// make a whole segment are ignored (content with such a count fails to load).
  const std::vector<Vector3>& points() const { return _points; }
  /// Replaces the authored points; the next query rebuilds the samples.
  void SetPoints(std::vector<Vector3> points);
  /// Goes up by one whenever the points change, so that users of the road (a renderer, a
  /// cache) can tell without comparing them.
  uint64_t pointsVersion() const { return _version; }
  /// Distance between neighbouring samples, in local units.
  float spacing = 0.1f;

  /// Length of the sampled road.
  float length() const;
  /// World point at distance d along the road.
  Vector3 GetPointAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// World unit direction of travel at distance d.
  Vector3 GetDirectionAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// World rotation facing along the road at distance d, upright against the path object's up.
  Quaternion GetRotationAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// World point and rotation at distance d in one lookup (what a follower needs each frame).
  void GetPlaceAtDistance(float d, EndOfPathInstruction end, Vector3& point, Quaternion& rotation) const;
  /// World point at normalised time t.
  Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// World unit direction of travel at normalised time t.
  Vector3 GetDirection(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// World rotation facing along the road at normalised time t.
  Quaternion GetRotation(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  /// The road's world point nearest to the world point p.
  Vector3 GetClosestPointOnPath(const Vector3& p) const;
  /// Normalised time of the road's point nearest to p.
  float GetClosestTimeOnPath(const Vector3& p) const;
  /// Distance along the road of the point nearest to p.
  float GetClosestDistanceAlongPath(const Vector3& p) const;

  /// The samples in local space (first and last sit on the first and last anchors).
  const std::vector<Vector3>& localSamples() const;
  /// Cumulative distance at each sample.
  const std::vector<float>& cumulativeDistances() const;

  static void Bind(Binder<PathCurve>& b);

 private:
  struct Place {
    Vector3 point;      // local
    Vector3 direction;  // local, unit
    size_t index = 0;   // the sample at or before the point
    float f = 0.0f;     // how far towards the next sample
    bool backwards = false;
  };
  void EnsureBuilt() const;
  void Build() const;
  float Wrap(float d, EndOfPathInstruction end, bool& backwards) const;
  Place PlaceAt(float d, EndOfPathInstruction end) const;
  float ClosestDistanceLocal(const Vector3& local, Vector3* point) const;
  Quaternion RotationFor(const Vector3& localPoint, const Vector3& localDirection) const;

  std::vector<Vector3> _points;
  uint64_t _version = 1;
  mutable uint64_t _builtVersion = 0;
  mutable float _builtSpacing = -1.0f;
  mutable bool _built = false;
  mutable std::vector<Vector3> _samples;
  mutable std::vector<Vector3> _tangents;
  mutable std::vector<Quaternion> _rotations;  // local, facing along each tangent, upright
  mutable std::vector<float> _distances;
};

}  // namespace engine
