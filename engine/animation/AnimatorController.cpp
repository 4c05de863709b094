/*
 * Finds states and parameters by name, checks the rules of a controller that span several fields,
 * and ties each field to its name in the content file. Validate leans on the two lookups: every
 * name used by a default state, a speed parameter or a transition must resolve to something
 * declared in the same controller. It stops at the first broken rule and throws with the path of
 * the field, and the asset database puts the file name in front.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <set>

#include "engine/content/Codec.h"
#include "engine/core/Errors.h"

namespace engine {

// The match is exact and the first one wins. Once Validate has passed, "*" and the empty name give
// -1, because no state may bear them.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer refers into the vector itself, so it holds only until `parameters` is changed.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

void AnimatorController::Validate() const {
  std::set<std::string> names;
  // insert reports false for a name already present, so of "run", "hit", "run" the third fails as
  // parameters[2].
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name.empty() || !names.insert(parameters[i].name).second)
      throw ContentError("parameters[" + std::to_string(i) + "].name: expected a unique, non-empty name");
  if (states.empty()) throw ContentError("states: expected at least one state");
  std::set<std::string> stateNames;
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& s = states[i];
    const std::string at = "states[" + std::to_string(i) + "]";
    // "*" is reserved because a transition's `from` uses it for any state.
    if (s.name.empty() || s.name == "*" || !stateNames.insert(s.name).second)
      throw ContentError(at + ".name: expected a unique state name, got \"" + s.name + "\"");
    if (!s.clip) throw ContentError(at + ".clip: expected a clip \"@animations/<name>\"");
    // A speed of 0 is accepted; NaN, infinity and negative speeds are not.
    if (!std::isfinite(s.speed) || s.speed < 0.0f)
      throw ContentError(at + ".speed: expected a speed of 0 or more");
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(s.returnFade >= 0.0f)) throw ContentError(at + ".returnFade: expected 0 or more seconds");
    for (size_t k = 0; k < s.speedParameters.size(); ++k) {
      const AnimatorParameter* p = FindParameter(s.speedParameters[k]);
      if (!p || p->type != AnimatorParameterType::Float)
        throw ContentError(at + ".speedParameters[" + std::to_string(k) + "]: \"" + s.speedParameters[k] +
                           "\" is not a declared Float parameter");
    }
  }
  // An empty defaultState fails here as well, since every state has a name by now.
  if (FindState(defaultState) < 0)
    throw ContentError("defaultState: \"" + defaultState + "\" is not one of the states");
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& t = transitions[i];
    const std::string at = "transitions[" + std::to_string(i) + "]";
    if (t.from != "*" && FindState(t.from) < 0)
      throw ContentError(at + ".from: \"" + t.from + "\" is not a state (or \"*\" for any)");
    // Unlike `from`, the target must be one definite state, so "*" is refused.
    if (FindState(t.to) < 0) throw ContentError(at + ".to: \"" + t.to + "\" is not a state");
    if (!(t.fade >= 0.0f)) throw ContentError(at + ".fade: expected 0 or more seconds");
    if (t.when.empty()) throw ContentError(at + ".when: expected at least one condition");
    for (size_t c = 0; c < t.when.size(); ++c) {
      const AnimatorCondition& cond = t.when[c];
      const std::string cat = at + ".when[" + std::to_string(c) + "]";
      const AnimatorParameter* p = FindParameter(cond.parameter);
      if (!p) throw ContentError(cat + ".parameter: \"" + cond.parameter + "\" is not a declared parameter");
      // A condition carries only a bool to compare with, which gives a Float nothing to be tested
      // against.
      if (p->type == AnimatorParameterType::Float)
        throw ContentError(cat + ".parameter: \"" + cond.parameter +
                           "\" is a Float; transitions test Bool and Trigger parameters");
      if (p->type == AnimatorParameterType::Trigger && !cond.value)
        throw ContentError(cat + ".value: a trigger condition can only wait for the trigger (true)");
    }
  }
}

// These names are also the ones Validate uses in its error paths, so the two must change together.
void AnimatorState::Bind(Binder<AnimatorState>& b) {
  b.Field("name", &AnimatorState::name);
  b.Field("clip", &AnimatorState::clip);
  b.Field("speed", &AnimatorState::speed);
  b.Field("speedParameters", &AnimatorState::speedParameters);
  b.Field("oneShot", &AnimatorState::oneShot);
  b.Field("returnFade", &AnimatorState::returnFade);
  b.Field("interruptible", &AnimatorState::interruptible);
}

void AnimatorCondition::Bind(Binder<AnimatorCondition>& b) {
  b.Field("parameter", &AnimatorCondition::parameter);
  b.Field("value", &AnimatorCondition::value);
}

void AnimatorTransition::Bind(Binder<AnimatorTransition>& b) {
  b.Field("from", &AnimatorTransition::from);
  b.Field("to", &AnimatorTransition::to);
  b.Field("when", &AnimatorTransition::when);
  b.Field("fade", &AnimatorTransition::fade);
}

void AnimatorController::Bind(Binder<AnimatorController>& b) {
  b.Field("parameters", &AnimatorController::parameters);
  b.Field("defaultState", &AnimatorController::defaultState);
  b.Field("states", &AnimatorController::states);
  b.Field("transitions", &AnimatorController::transitions);
}

}  // namespace engine
