#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/content/Asset.h"
#include "engine/core/Ref.h"

namespace engine {

/// One state of a controller: a clip and how fast it plays.
struct AnimatorState {
  std::string name;
  Ref<AnimationClip> clip;
  /// Playback speed of the clip in this state.
  float speed = 1.0f;
  /// Real parameters that multiply the speed (a slow, a figure's own stride tempo); a negative
  /// product counts as 0.
  std::vector<std::string> speedParameters;
  /// Plays its clip once over the state it was entered from, then fades back to that state.
  /// Parts its clip does not name keep following that state meanwhile, which plays on, so a
  /// flinch during a walk keeps the legs walking and the walk resumes in step.
  bool oneShot = false;
  /// Seconds of the fade back from a one-shot state.
  float returnFade = 0.15f;
  /// False keeps transitions from any state ("*") out, so a lunge or a swell plays to its end;
  /// the state's own transitions still apply.
  bool interruptible = true;

  static void Bind(Binder<AnimatorState>& b);
};

/// A test on a boolean (equal to `value`) or a trigger (set; `value` must stay true).
struct AnimatorCondition {
  std::string parameter;
  bool value = true;

  static void Bind(Binder<AnimatorCondition>& b);
};

/// A move from one state (or from any, "*") to another when every condition holds, with a
/// cross-fade of `fade` seconds.
struct AnimatorTransition {
  std::string from = "*";
  std::string to;
  std::vector<AnimatorCondition> when;
  float fade = 0.15f;

  static void Bind(Binder<AnimatorTransition>& b);
};

/// The authored state machine that turns an Animator's parameters into motion
/// (content/animations/<kind>_controller.json). Transitions are tried in authored order and the
/// first that holds is taken; a transition from any state never re-enters the current state
/// unless a trigger asks for it (a second chop restarts the chop).
class AnimatorController : public Asset {
 public:
  /// Parameters the machine reads, with their defaults; an Animator adopts those it does not
  /// declare itself.
  std::vector<AnimatorParameter> parameters;
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  /// Index of the state with that name, or -1.
  int FindState(const std::string& name) const;
  /// The declared parameter with that name, or nullptr.
  const AnimatorParameter* FindParameter(const std::string& name) const;

  /// Unique state names with a clip each, a default state, transitions between known states on
  /// declared boolean or trigger parameters, speed parameters that are declared reals.
  void Validate() const override;

  static void Bind(Binder<AnimatorController>& b);
};

}  // namespace engine
