#include "engine/content/Codec.h"
#include "engine/content/EngineTypes.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace engine {

void RegisterTweenTypes() {
  auto& r = Registry::Get();
  r.Register<Keyframe>();
  r.Register<AnimationCurve>();
  r.RegisterEnum<Ease>(EaseNames());
  r.RegisterEnum<AxisConstraint>({{"None", 0}, {"Y", 1}});
}

}  // namespace engine
