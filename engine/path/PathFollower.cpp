/*
 * Each Update advances the distance first, then asks the curve for point and rotation in one
 * lookup.
 */
#include "engine/path/PathFollower.h"

#include "engine/content/Codec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void PathFollower::Update() {
  PathCurve* p = path.get();
  if (!p) return;
  // The sum is kept raw, neither wrapped nor clamped: under Stop it goes on growing while the
  // object holds at the end.
  distanceTravelled += speed * Time::deltaTime();
  Vector3 point;
  Quaternion rotation;
  p->GetPlaceAtDistance(distanceTravelled, endOfPathInstruction, point, rotation);
  Transform& t = transform();
  t.SetPosition(point);
  t.SetRotation(rotation);
}

void PathFollower::Bind(Binder<PathFollower>& b) {
  b.Field("path", &PathFollower::path);
  b.Field("speed", &PathFollower::speed);
  b.Field("distanceTravelled", &PathFollower::distanceTravelled);
  b.Field("endOfPathInstruction", &PathFollower::endOfPathInstruction);
}

}  // namespace engine
