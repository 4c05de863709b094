#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

/// The engine's pose step: every enabled Animator on an active object with a controller is
/// advanced and poses its parts once a frame, after tweens and before LateUpdate, so a
/// LateUpdate (a camera, a view) sees this frame's pose. Animators join and leave in their
/// enable and disable hooks; the step runs no game code, so the list never changes under it.
class AnimationSystem : public EngineSystem {
 public:
  /// The current engine's system.
  static AnimationSystem& Current() { return Engine::Instance().GetSystem<AnimationSystem>(); }

  AnimationSystem() : EngineSystem({Phase::Animation}, 0) {}
  /// Animation phase: advances and poses every animator taking part.
  void Step(Phase phase, float dt) override;

  /// Number of animators taking part.
  size_t count() const { return _animators.size(); }

 private:
  friend class Animator;
  void Add(Animator& a);
  void Remove(Animator& a);
  std::vector<Animator*> _animators;
};

}  // namespace engine
