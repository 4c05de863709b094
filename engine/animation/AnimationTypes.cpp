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
  r.Register<AnimatorParameter>(AnimatorParameter::kTypeName);
  r.RegisterEnum<TrackProperty>({{"Position", 0}, {"Rotation", 1}, {"Scale", 2}});
  r.RegisterEnum<TrackCurve>({{"Smooth", 0}, {"Linear", 1}, {"Step", 2}});
  r.Register<AnimationTrack>(AnimationTrack::kTypeName);
  r.Register<AnimationClip>(AnimationClip::kTypeName);
  r.Register<AnimatorState>(AnimatorState::kTypeName);
  r.Register<AnimatorCondition>(AnimatorCondition::kTypeName);
  r.Register<AnimatorTransition>(AnimatorTransition::kTypeName);
  r.Register<AnimatorController>(AnimatorController::kTypeName);
  r.Register<Animator>(Animator::kTypeName);
  r.Register<SkinnedMeshRenderer>(SkinnedMeshRenderer::kTypeName);
  // Particle and light data live with the render data but are registered here, with the
  // other things the simulation animates.
  r.RegisterEnum<ParticleStopAction>({{"None", 0}, {"Disable", 1}, {"Destroy", 2}});
  r.Register<ParticleSystem>(ParticleSystem::kTypeName);
  r.RegisterEnum<LightType>({{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
  r.Register<Light>(Light::kTypeName);
}

}  // namespace engine
