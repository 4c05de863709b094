#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/content/Codec.h"
#include "engine/content/EngineTypes.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void RegisterAnimationTypes() {
  auto& r = Registry::Get();
  r.RegisterEnum<AnimatorParameterType>({{"Bool", 0}, {"Float", 1}, {"Trigger", 2}});
  r.Register<AnimatorParameter>();
  r.RegisterEnum<TrackProperty>({{"Position", 0}, {"Rotation", 1}, {"Scale", 2}});
  r.RegisterEnum<TrackCurve>({{"Smooth", 0}, {"Linear", 1}, {"Step", 2}});
  r.Register<AnimationTrack>();
  r.Register<AnimationClip>();
  r.Register<AnimatorState>();
  r.Register<AnimatorCondition>();
  r.Register<AnimatorTransition>();
  r.Register<AnimatorController>();
  r.Register<Animator>();
  r.Register<SkinnedMeshRenderer>();
  // Particle and light data live with the render data but are registered here, with the
  // other things the simulation animates.
  r.RegisterEnum<ParticleStopAction>({{"None", 0}, {"Disable", 1}, {"Destroy", 2}});
  r.Register<ParticleSystem>();
  r.RegisterEnum<LightType>({{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
  r.Register<Light>();
}

}  // namespace engine
