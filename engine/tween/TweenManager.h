#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine {

/// Runs every tween once a frame, in the tween phase (after delayed calls, before LateUpdate).
/// Tweens made while the tweens are being stepped (say, in a completion callback) take their
/// first step in the next frame. A tween whose target or link has died is dropped silently.
class TweenManager : public EngineSystem {
 public:
  /// The current engine's tween manager.
  static TweenManager& Current() { return Engine::Instance().GetSystem<TweenManager>(); }

  TweenManager() : EngineSystem({Phase::Tweens}, 0) {}
  /// Tween phase: steps every live tween by dt.
  void Step(Phase phase, float dt) override;

  /// Takes a new tween; it first updates in this frame's tween phase if that is still ahead.
  void Add(std::shared_ptr<detail::TweenCore> tween);
  /// Number of tweens neither finished nor dead.
  size_t activeCount() const;
  /// Kills every tween whose target or link is `o`; with `complete` each first jumps to its end
  /// and runs its completion callback. Returns how many were killed.
  int KillTweensOf(const Object& o, bool complete = false);
  /// Kills every tween, without completion callbacks.
  void KillAll();

  /// Jumps a tween to its end and runs its completion callback (used by Kill(true)).
  static void Complete(detail::TweenCore& t);

 private:
  static void Advance(detail::TweenCore& t, float dt);
  static bool Run(detail::TweenCore& t, const char* what, const std::function<void()>& fn);

  std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
  std::vector<std::shared_ptr<detail::TweenCore>> _added;
  bool _stepping = false;
};

}  // namespace engine
