#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/content/Codec.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void RegisterAnimationTypes() {
  auto& r = Registry::Get();
  r.Register<AnimatorParameter>();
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
  r.Register<ParticleSystem>();
  r.Register<Light>();
}

}  // namespace engine
