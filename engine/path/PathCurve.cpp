/*
 * Turns a chain of cubic Bezier segments into evenly spaced samples and answers queries by
 * distance, by time or by nearest point. Changing the points or the spacing makes the cache stale,
 * and the next query rebuilds it through EnsureBuilt. Samples, tangents, rotations and distances
 * are parallel arrays in local space, so moving the object needs no rebuild and lengths ignore its
 * scale. World queries find a place in local space and then map it through the transform. The
 * cache is filled from const methods, so concurrent queries need outside locking.
 */
#include "engine/path/PathCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Codec.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Dense pieces per sample when flattening a segment: arc length is measured on this finer
// polyline, so the even samples are even along the true curve to well under a percent.
constexpr int kFlattenPerSample = 8;
// Caps the number of spans; on a path that reaches it, spans grow longer than the spacing asked
// for.
constexpr int kMaxSamples = 100000;

// Weights the four points so that u = 0 gives p[0] and u = 1 gives p[3]; at u = 0.5 the weights
// are 1/8, 3/8, 3/8 and 1/8.
Vector3 Bezier(const Vector3* p, float u) {
  float v = 1.0f - u;
  return v * v * v * p[0] + 3.0f * v * v * u * p[1] + 3.0f * v * u * u * p[2] + u * u * u * p[3];
}
// The result is not a unit vector, and it is zero at an end whose control point lies on its
// anchor.
Vector3 BezierDerivative(const Vector3* p, float u) {
  float v = 1.0f - u;
  return 3.0f * v * v * (p[1] - p[0]) + 6.0f * v * u * (p[2] - p[1]) + 3.0f * u * u * (p[3] - p[2]);
}
}  // namespace

void PathCurve::SetPoints(std::vector<Vector3> points) {
  _points = std::move(points);
  // Only marks the cache stale; the rebuild waits for the next query, so several changes in a row
  // cost one build.
  ++_version;
}

void PathCurve::EnsureBuilt() const {
  // Spacing is compared by value because assigning the field does not raise _version.
  if (_built && _builtVersion == _version && _builtSpacing == spacing) return;
  _builtVersion = _version;
  _builtSpacing = spacing;
  _built = true;
  Build();
}

void PathCurve::Build() const {
  _samples.clear();
  _tangents.clear();
  _distances.clear();
  // Neighbouring segments share an anchor, so 4 points make one segment and 7 make two. Points
  // left over after the last whole segment are ignored.
  const int segments = _points.empty() ? 0 : static_cast<int>((_points.size() - 1) / 3);
  // Too few points still give one entry in each array, so callers can read the first sample and
  // the last distance without checking for empty.
  if (segments == 0) {
    _samples.push_back(_points.empty() ? Vec3::zero : _points[0]);
    _tangents.push_back(Vec3::forward);
    _distances.push_back(0.0f);
    _rotations.assign(1, Quat::LookRotation(Vec3::forward, Vec3::up));
    return;
  }
  const float step = spacing > 1e-4f ? spacing : 0.1f;

  // Flatten finely, keeping each dense point's curve parameter (segment index + u).
  std::vector<float> param{0.0f};
  std::vector<float> arc{0.0f};
  Vector3 prev = _points[0];
  for (int s = 0; s < segments; ++s) {
    const Vector3* p = &_points[static_cast<size_t>(s) * 3];
    // The control polygon is at least as long as the curve, so this errs towards more pieces: net
    // 3 at step 0.5 gives 6 * 8 = 48.
    float net = Vec3::Distance(p[0], p[1]) + Vec3::Distance(p[1], p[2]) + Vec3::Distance(p[2], p[3]);
    int pieces = std::clamp(static_cast<int>(std::ceil(net / step)) * kFlattenPerSample, 8, 1 << 16);
    for (int k = 1; k <= pieces; ++k) {
      float u = static_cast<float>(k) / static_cast<float>(pieces);
      Vector3 q = Bezier(p, u);
      arc.push_back(arc.back() + Vec3::Distance(prev, q));
      param.push_back(static_cast<float>(s) + u);
      prev = q;
    }
  }

  const float total = arc.back();
  // Rounding up keeps spans no longer than the step below the cap: length 1.05 at step 0.5 gives 3
  // spans of 0.35. At least one span exists even when the length is 0.
  const int count = std::clamp(static_cast<int>(std::ceil(total / step)), 1, kMaxSamples);
  auto evaluate = [&](float g, Vector3& point, Vector3& tangent) {
    // The very end of the curve belongs to the last segment at u = 1: with two segments, g = 2
    // gives s = 1 and u = 1, not a segment past the end.
    int s = std::min(static_cast<int>(g), segments - 1);
    float u = g - static_cast<float>(s);
    const Vector3* p = &_points[static_cast<size_t>(s) * 3];
    point = Bezier(p, u);
    tangent = BezierDerivative(p, u);
  };
  // Targets only grow, so j carries on from the previous sample and the dense arc is walked once
  // in total.
  size_t j = 0;
  for (int i = 0; i <= count; ++i) {
    float target = total * static_cast<float>(i) / static_cast<float>(count);
    while (j + 2 < arc.size() && arc[j + 1] < target) ++j;
    float span = arc[j + 1] - arc[j];
    float f = span > 0.0f ? std::clamp((target - arc[j]) / span, 0.0f, 1.0f) : 0.0f;
    // The last sample takes the end parameter directly, so rounding in the arc length cannot stop
    // it short.
    float g = i == count ? static_cast<float>(segments) : param[j] + (param[j + 1] - param[j]) * f;
    Vector3 point, tangent;
    evaluate(g, point, tangent);
    _samples.push_back(point);
    _tangents.push_back(tangent);
  }
  // The ends of the polyline are the anchors exactly; distances follow the polyline itself so
  // that a point at distance d lies d along it.
  _samples.front() = _points.front();
  _samples.back() = _points[static_cast<size_t>(segments) * 3];
  _distances.push_back(0.0f);
  for (size_t i = 1; i < _samples.size(); ++i)
    _distances.push_back(_distances.back() + Vec3::Distance(_samples[i - 1], _samples[i]));
  // A control point on its anchor gives a zero derivative there: fall back on the chord.
  const size_t n = _samples.size();
  for (size_t i = 0; i < n; ++i) {
    Vector3 t = Vec3::Normalized(_tangents[i]);
    // The chord runs between the neighbouring samples, or from the end sample itself at either end
    // of the path.
    if (t == Vec3::zero && n > 1)
      t = Vec3::Normalized(_samples[std::min(i + 1, n - 1)] - _samples[i > 0 ? i - 1 : 0]);
    // Coinciding neighbours leave no chord either, so a fixed direction keeps zero vectors out of
    // the rotations.
    _tangents[i] = t == Vec3::zero ? Vec3::forward : t;
  }
  _rotations.clear();
  for (const Vector3& t : _tangents) _rotations.push_back(Quat::LookRotation(t, Vec3::up));
}

float PathCurve::length() const {
  EnsureBuilt();
  return _distances.back();
}

const std::vector<Vector3>& PathCurve::localSamples() const {
  EnsureBuilt();
  // The reference is to the cache itself, so its contents change with the next rebuild.
  return _samples;
}

const std::vector<float>& PathCurve::cumulativeDistances() const {
  EnsureBuilt();
  return _distances;
}

float PathCurve::Wrap(float d, EndOfPathInstruction end, bool& backwards) const {
  backwards = false;
  // Reads the cache without building it, so EnsureBuilt must have run before.
  const float len = _distances.back();
  if (len <= 0.0f) return 0.0f;
  switch (end) {
    case EndOfPathInstruction::Loop: {
      // fmod keeps the sign of d, hence the correction: on length 10, 23 gives 3 and -1 gives 9.
      // Exactly 10 gives 0, the start of the path.
      float m = std::fmod(d, len);
      return m < 0.0f ? m + len : m;
    }
    case EndOfPathInstruction::Reverse: {
      // One period is there and back: on length 10, 13 becomes 7 travelling backwards, and -3
      // becomes 17 and then 3 backwards.
      float m = std::fmod(d, 2.0f * len);
      if (m < 0.0f) m += 2.0f * len;
      if (m > len) {
        backwards = true;
        return 2.0f * len - m;
      }
      return m;
    }
    case EndOfPathInstruction::Stop:
      break;
  }
  return std::clamp(d, 0.0f, len);
}

PathCurve::Place PathCurve::PlaceAt(float d, EndOfPathInstruction end) const {
  EnsureBuilt();
  bool backwards = false;
  float w = Wrap(d, end, backwards);
  // A single sample has no span to interpolate in, so it returns before the code that reads index
  // i + 1.
  if (_samples.size() == 1)
    return {_samples[0], backwards ? -_tangents[0] : _tangents[0], 0, 0.0f, backwards};
  // The samples are evenly spaced: start from the proportional guess and walk to the last
  // sample at or before w (the same one a binary search would find).
  const size_t last = _samples.size() - 1;
  const float len = _distances.back();
  size_t i = len > 0.0f ? std::min(static_cast<size_t>(w / len * static_cast<float>(last)), last) : 0;
  while (i < last && _distances[i + 1] <= w) ++i;
  while (i > 0 && _distances[i] > w) --i;
  // At the path's end i would be the last sample; stepping back one keeps i + 1 valid, and f comes
  // out as 1.
  i = std::min(i, last - 1);
  float span = _distances[i + 1] - _distances[i];
  float f = span > 0.0f ? std::clamp((w - _distances[i]) / span, 0.0f, 1.0f) : 0.0f;
  Vector3 point = _samples[i] + (_samples[i + 1] - _samples[i]) * f;
  Vector3 dir = Vec3::Normalized(_tangents[i] + (_tangents[i + 1] - _tangents[i]) * f);
  // Opposite tangents can cancel out halfway between samples; the earlier one then stands in.
  if (dir == Vec3::zero) dir = _tangents[i];
  return {point, backwards ? -dir : dir, i, f, backwards};
}

Quaternion PathCurve::RotationFor(const Vector3& localPoint, const Vector3& localDirection) const {
  const Transform& t = transform();
  // The placement is affine, so a direction maps as the difference of two mapped points.
  Vector3 world = t.TransformPoint(localPoint + localDirection) - t.TransformPoint(localPoint);
  return Quat::LookRotation(world, t.up());
}

Vector3 PathCurve::GetPointAtDistance(float d, EndOfPathInstruction end) const {
  return transform().TransformPoint(PlaceAt(d, end).point);
}

Vector3 PathCurve::GetDirectionAtDistance(float d, EndOfPathInstruction end) const {
  const Transform& t = transform();
  Vector3 local = PlaceAt(d, end).direction;
  // Subtracting the mapped origin removes the translation, and normalising removes the scale.
  return Vec3::Normalized(t.TransformPoint(local) - t.TransformPoint(Vec3::zero));
}

Quaternion PathCurve::GetRotationAtDistance(float d, EndOfPathInstruction end) const {
  Vector3 point;
  Quaternion rotation;
  GetPlaceAtDistance(d, end, point, rotation);
  return rotation;
}

void PathCurve::GetPlaceAtDistance(float d, EndOfPathInstruction end, Vector3& point,
                                   Quaternion& rotation) const {
  const Place p = PlaceAt(d, end);
  const Transform& t = transform();
  point = t.TransformPoint(p.point);
  const Vector3 s = t.lossyScale();
  // Zero scale also takes this branch. The comparison is exact, so a tiny difference between axes
  // is enough to leave the faster path below.
  if (s.x != s.y || s.y != s.z || s.x == 0.0f) {
    // Uneven scale bends directions: face along the mapped one.
    rotation = RotationFor(p.point, p.direction);
    return;
  }
  // Turning and even scaling leave "face along the tangent, upright" intact, so the rotations
  // kept per sample only need blending and turning into the world.
  Quaternion a = _rotations[p.index];
  // The index is clamped for a path with a single sample, where both ends of the blend are the
  // same rotation.
  Quaternion b = _rotations[std::min(p.index + 1, _rotations.size() - 1)];
  // A quaternion and its negative are the same rotation; matching signs makes the blend take the
  // short way round.
  if (glm::dot(a, b) < 0.0f) b = -b;
  Quaternion local = glm::normalize(a + (b - a) * p.f);
  // Facing the other way is the same pose turned half round its own up axis.
  if (p.backwards) local = local * Quaternion{0.0f, 0.0f, 1.0f, 0.0f};
  rotation = t.rotation() * local;
}

Vector3 PathCurve::GetPointAtTime(float t, EndOfPathInstruction end) const {
  // The time is a fraction of the length and is not clamped here; values outside 0 to 1 are left
  // to the end instruction, so 1 under Loop lands on the start.
  return GetPointAtDistance(t * length(), end);
}

Vector3 PathCurve::GetDirection(float t, EndOfPathInstruction end) const {
  return GetDirectionAtDistance(t * length(), end);
}

Quaternion PathCurve::GetRotation(float t, EndOfPathInstruction end) const {
  return GetRotationAtDistance(t * length(), end);
}

float PathCurve::ClosestDistanceLocal(const Vector3& local, Vector3* point) const {
  EnsureBuilt();
  float best = std::numeric_limits<float>::max();
  float bestDistance = 0.0f;
  Vector3 bestPoint = _samples[0];
  if (_samples.size() == 1) {
    if (point) *point = bestPoint;
    return 0.0f;
  }
  // Tests each span in turn, so the cost grows with the sample count. On equal distances the span
  // nearest the start wins.
  for (size_t i = 0; i + 1 < _samples.size(); ++i) {
    Vector3 a = _samples[i];
    Vector3 ab = _samples[i + 1] - a;
    float len2 = glm::length2(ab);
    // Projects onto the span and clamps to its ends: 0.5 along a span of length 2 gives 1 / 4 =
    // 0.25. Repeated samples have zero length and use their first point.
    float f = len2 > 0.0f ? std::clamp(glm::dot(local - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vector3 q = a + ab * f;
    float d2 = glm::length2(local - q);
    if (d2 < best) {
      best = d2;
      bestPoint = q;
      bestDistance = _distances[i] + (_distances[i + 1] - _distances[i]) * f;
    }
  }
  if (point) *point = bestPoint;
  return bestDistance;
}

Vector3 PathCurve::GetClosestPointOnPath(const Vector3& p) const {
  const Transform& t = transform();
  Vector3 q;
  // The search runs in local space, where the samples are, and only the point found is mapped back
  // to world.
  ClosestDistanceLocal(t.InverseTransformPoint(p), &q);
  return t.TransformPoint(q);
}

float PathCurve::GetClosestDistanceAlongPath(const Vector3& p) const {
  return ClosestDistanceLocal(transform().InverseTransformPoint(p), nullptr);
}

float PathCurve::GetClosestTimeOnPath(const Vector3& p) const {
  float len = length();
  // A path without length has no fraction to give, so the answer is 0 and no division happens.
  return len > 0.0f ? GetClosestDistanceAlongPath(p) / len : 0.0f;
}

void PathCurve::Bind(Binder<PathCurve>& b) {
  b.Field("points", &PathCurve::_points);
  // Refers to the entry just added, so it has to be taken right after the Field call and finished
  // with before the next one.
  FieldInfo& pts = b.info().fields.back();
  // The original reader is copied into the lambda before being replaced, so the wrapper calls it
  // and not itself. It writes _points directly, so the version must be raised here or the old
  // samples would stay in use.
  pts.read = [read = pts.read](void* self, const Json& j, ReadContext& c) {
    read(self, j, c);
    ++static_cast<PathCurve*>(self)->_version;
    size_t n = static_cast<PathCurve*>(self)->_points.size();
    // Counts such as 1, 4 and 7 pass, while 0 and 5 are errors. Content that is not an array is
    // left to the wrapped reader.
    if (j.is_array() && n % 3 != 1)
      c.Error("expected 3n + 1 points (anchor, control, control, anchor, ...), got " + std::to_string(n));
  };
  pts.copy = [copy = pts.copy](const void* src, void* dst, CopyContext& c) {
    copy(src, dst, c);
    // Copying bypasses SetPoints too, so the destination's cache has to be marked stale in the
    // same way.
    ++static_cast<PathCurve*>(dst)->_version;
  };
  b.Field("spacing", &PathCurve::spacing);
  FieldInfo& sp = b.info().fields.back();
  sp.read = [read = sp.read](void* self, const Json& j, ReadContext& c) {
    read(self, j, c);
    // The negated comparison also catches a NaN spacing. No version change is needed, because
    // EnsureBuilt compares the spacing itself.
    if (j.is_number() && !(static_cast<PathCurve*>(self)->spacing > 0.0f)) c.Expected("a spacing above 0", j);
  };
  b.Property("length", &PathCurve::length);
}

}  // namespace engine
