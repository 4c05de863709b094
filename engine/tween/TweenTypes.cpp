/*
 * Adds the keyframe type and then the curve type to the registry that Registry::Get() hands out.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/content/Codec.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace engine {

void RegisterTweenTypes() {
  auto& r = Registry::Get();
  r.Register<Keyframe>();
  r.Register<AnimationCurve>();
}

}  // namespace engine
