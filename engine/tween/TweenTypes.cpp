#include "engine/content/Codec.h"
#include "engine/content/EngineTypes.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace engine {

void RegisterTweenTypes() {
  auto& r = Registry::Get();
  r.Register<Keyframe>(Keyframe::kTypeName);
  r.Register<AnimationCurve>(AnimationCurve::kTypeName);
  r.RegisterEnum<Ease>(EaseNames());
  r.RegisterEnum<AxisConstraint>({{"None", 0}, {"Y", 1}});
}

}  // namespace engine
