/*
 * Advances and poses the animators that have joined, in list order. Each animator keeps its own
 * index in the list, so leaving needs no search.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/Assert.h"

namespace engine {

void AnimationSystem::Step(Phase, float dt) {
  for (size_t i = 0; i < _animators.size(); ++i) {
    Animator* a = _animators[i];
    Engine::Guard(a, "pose", [a, dt] { a->Step(dt); });
  }
}

void AnimationSystem::Add(Animator& a) {
  if (a._system == this) return;
  if (!HK_ASSERT(!a._system, "animator '" + a.name() + "' joins while in another engine's system")) return;
  a._system = this;
  a._systemIndex = _animators.size();
  _animators.push_back(&a);
}

void AnimationSystem::Remove(Animator& a) {
  if (a._system != this) return;
  size_t i = a._systemIndex;
  // The last animator fills the gap, so step order can change; if `a` is itself last, it
  // overwrites its own slot before the pop.
  _animators[i] = _animators.back();
  _animators[i]->_systemIndex = i;
  _animators.pop_back();
  a._system = nullptr;
}

}  // namespace engine
