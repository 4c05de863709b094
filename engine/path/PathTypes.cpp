/*
 * Hands the path classes to the content registry, making them available to content by type.
 */
#include "engine/path/PathTypes.h"

#include "engine/content/Codec.h"
#include "engine/path/PathCurve.h"
#include "engine/path/PathFollower.h"

namespace engine {

void RegisterPathTypes() {
  auto& r = Registry::Get();
  r.Register<PathCurve>();
  r.Register<PathFollower>();
}

}  // namespace engine
