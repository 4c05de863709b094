/*
 * Runs a state machine over animation clips and writes the resulting pose to the figure's
 * transforms. Step keeps a fixed order: bind a changed controller, take a transition, advance the
 * clocks, pose, then drop the remaining triggers. Binding records each part's rest pose and caches
 * the track indices per state, so posing needs no lookups by name. Game code steers it through the
 * parameter setters, which check against the declared parameters.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/Codec.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

const AnimatorParameter* Animator::Declared(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

// With nothing declared, every name and type passes. Binding a controller that has parameters adds
// them to the list and so turns the check on.
bool Animator::Accepts(const std::string& name, AnimatorParameterType type, const char* action) const {
  if (parameters.empty()) return true;
  const AnimatorParameter* p = Declared(name);
  if (p && p->type == type) return true;
  Debug::LogWarning("Animator on '" + Object::name() + "': " + action + " " + std::string(EnumName(type)) +
                    " parameter " + JsonText::Quote(name) + ", which is " +
                    (p ? "a " + std::string(EnumName(p->type)) : std::string("not declared")));
  return false;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Accepts(name, AnimatorParameterType::Bool, "set")) _bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
  // A stored value wins without a check; only a parameter not yet set falls through to the
  // declared default, or to false when it has none.
  if (auto it = _bools.find(name); it != _bools.end()) return it->second;
  if (!Accepts(name, AnimatorParameterType::Bool, "read")) return false;
  const AnimatorParameter* p = Declared(name);
  return p && p->defaultBool;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (Accepts(name, AnimatorParameterType::Float, "set")) _floats[name] = value;
}

float Animator::GetFloat(const std::string& name) const {
  if (auto it = _floats.find(name); it != _floats.end()) return it->second;
  if (!Accepts(name, AnimatorParameterType::Float, "read")) return 0.0f;
  const AnimatorParameter* p = Declared(name);
  return p ? p->defaultFloat : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
  if (!Accepts(name, AnimatorParameterType::Trigger, "set")) return;
  // Triggers form a set, so setting one twice before a step counts once. The log beside it records
  // both calls and drops its oldest name when full.
  _triggers.insert(name);
  if (_firedTriggers.size() >= kTriggerLogLimit) _firedTriggers.erase(_firedTriggers.begin());
  _firedTriggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
  if (Accepts(name, AnimatorParameterType::Trigger, "reset")) _triggers.erase(name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
  return _triggers.count(name) > 0;
}

bool Animator::ConsumeTrigger(const std::string& name) {
  return _triggers.erase(name) > 0;
}

Json Animator::parameterValues() const {
  Json bools = Json::object();
  Json floats = Json::object();
  for (auto& p : parameters) {
    if (p.type == AnimatorParameterType::Bool) bools[p.name] = p.defaultBool;
    if (p.type == AnimatorParameterType::Float) floats[p.name] = JsonText::FromFloat(p.defaultFloat);
  }
  // Stored values overwrite the defaults written above, so the result shows what the getters would
  // return for declared parameters.
  for (auto& [k, v] : _bools) bools[k] = v;
  for (auto& [k, v] : _floats) floats[k] = JsonText::FromFloat(v);
  Json triggers = Json::array();
  for (auto& t : _triggers) triggers.push_back(t);
  return Json{{"bools", bools}, {"floats", floats}, {"triggers", triggers}};
}

// ---------------------------------------------------------------- state machine

void Animator::JoinSystems() {
  AnimationSystem::Current().Add(*this);
}

void Animator::LeaveSystems() {
  if (_system) _system->Remove(*this);
}

std::string Animator::currentState() const {
  const AnimatorController* c = controller.get();
  // The state index belongs to the bound controller. After a swap it means nothing until the next
  // Step binds the new one, so the answer is empty until then.
  if (!c || c != _bound || _state < 0) return "";
  return c->states[static_cast<size_t>(_state)].name;
}

float Animator::clipTime() const {
  const AnimatorController* c = controller.get();
  if (!c || c != _bound || _state < 0) return 0.0f;
  const AnimationClip* clip = c->states[static_cast<size_t>(_state)].clip.get();
  return clip ? clip->ClipTime(_stateTime) : 0.0f;
}

namespace {
// An empty path gives the root itself; the walk ends with null at the first part not found.
Transform* FindPath(Transform& root, const std::string& path) {
  // Every part between slashes; a slash at the end closes the last part and starts none.
  Transform* t = &root;
  for (size_t start = 0; t && start < path.size();) {
    size_t end = std::min(path.find('/', start), path.size());
    t = t->Find(path.substr(start, end - start));
    start = end + 1;
  }
  return t;
}
}  // namespace

void Animator::BindController(const AnimatorController& c) {
  // A controller swapped at run time hands its parts back at rest before the new one binds.
  for (auto& ch : _channels) {
    Transform* t = ch.target.get();
    if (!t) continue;
    if (ch.drives[0]) t->SetLocalPosition(ch.restPosition);
    if (ch.drives[1]) t->SetLocalRotation(ch.restRotation);
    if (ch.drives[2]) t->SetLocalScale(ch.restScale);
  }
  _channels.clear();
  _tracks.clear();

  // The animator's own declaration, with its default, takes precedence over the controller's.
  // Parameters added here stay after a later swap.
  for (auto& p : c.parameters) {
    const AnimatorParameter* mine = Declared(p.name);
    if (!mine)
      parameters.push_back(p);
    else if (mine->type != p.type)
      Debug::LogWarning("Animator on '" + gameObject().path() + "': parameter \"" + p.name +
                        "\" is declared as a " + std::string(EnumName(mine->type)) +
                        " but the controller reads a " + std::string(EnumName(p.type)));
  }

  std::vector<std::string> paths;
  for (auto& st : c.states) {
    const AnimationClip* clip = st.clip.get();
    if (!clip) continue;
    for (auto& tr : clip->tracks) {
      if (std::find(paths.begin(), paths.end(), tr.path) != paths.end()) continue;
      paths.push_back(tr.path);
    }
  }
  // Holds the path of each channel at the same index; parts the figure lacks get no channel, so
  // paths itself would not line up.
  std::vector<std::string> boundPaths;
  for (auto& path : paths) {
    Transform* t = FindPath(transform(), path);
    if (!t) {
      Debug::LogWarning("Animator on '" + gameObject().path() + "': the controller's clips move part \"" +
                        path + "\", which this figure does not have");
      continue;
    }
    Channel ch;
    ch.target.Reset(t);
    ch.restPosition = t->localPosition();
    ch.restRotation = t->localRotation();
    ch.restScale = t->localScale();
    _channels.push_back(ch);
    boundPaths.push_back(path);
  }
  _tracks.resize(c.states.size());
  for (size_t s = 0; s < c.states.size(); ++s) {
    const AnimationClip* clip = c.states[s].clip.get();
    // The table runs by state, channel and property; -1 means the state's clip has no such track.
    _tracks[s].assign(_channels.size(), {-1, -1, -1});
    for (size_t i = 0; i < _channels.size(); ++i)
      for (int p = 0; p < 3; ++p) {
        int k = clip ? clip->FindTrack(boundPaths[i], static_cast<TrackProperty>(p)) : -1;
        _tracks[s][i][static_cast<size_t>(p)] = k;
        // A property counts as driven if any state moves it. A state without that track then
        // brings it back to rest, while properties no clip moves are never written.
        if (k >= 0) _channels[i].drives[p] = true;
      }
  }
  for (auto& ch : _channels)
    for (int p = 0; p < 3; ++p)
      ch.shown[p] = ch.fadeFrom[p] = AnimationTrack::Neutral(static_cast<TrackProperty>(p));
  _state = -1;
  _returnState = -1;
  _stateTime = 0.0f;
  _fadeDuration = _fadeElapsed = 0.0f;
  // From here on Step treats c as current; the state of -1 set above makes it enter the default
  // state next.
  _bound = &c;
}

// All conditions must hold, and an empty list holds at once. Only triggers and bools can be
// conditions; a float or a parameter unknown to the controller fails the transition.
bool Animator::Holds(const AnimatorTransition& t, bool reentry) const {
  bool usesTrigger = false;
  for (auto& cond : t.when) {
    const AnimatorParameter* p = _bound->FindParameter(cond.parameter);
    if (!p) return false;
    if (p->type == AnimatorParameterType::Trigger) {
      if (!_triggers.count(cond.parameter)) return false;
      usesTrigger = true;
    } else if (p->type == AnimatorParameterType::Bool) {
      if (GetBool(cond.parameter) != cond.value) return false;
    } else {
      return false;
    }
  }
  // From any state, only a trigger may restart the state already playing.
  return !(reentry && !usesTrigger);
}

void Animator::Enter(int state, float fade, float startTime) {
  const auto& states = _bound->states;
  if (states[static_cast<size_t>(state)].oneShot) {
    // A one-shot entered from another one-shot keeps the first one's way back.
    if (_state >= 0 && !states[static_cast<size_t>(_state)].oneShot) {
      // The return point is saved only when leaving a normal state. From walk to a wave to a nod,
      // the nod still returns to walk, at walk's own time.
      _returnState = _state;
      _returnTime = _stateTime;
    }
    // Nothing to return to yet, as when the machine starts in a one-shot: fall back to the default
    // state from its beginning.
    if (_returnState < 0) {
      _returnState = _bound->FindState(_bound->defaultState);
      _returnTime = 0.0f;
    }
  } else {
    _returnState = -1;
  }
  // Starting from what is on show, not from the old state's clip, lets a fade interrupt another
  // without a jump.
  for (auto& ch : _channels)
    for (int p = 0; p < 3; ++p) ch.fadeFrom[p] = ch.shown[p];
  _state = state;
  _stateTime = startTime;
  _fadeDuration = fade;
  _fadeElapsed = 0.0f;
}

void Animator::TakeTransition() {
  const AnimatorState& st = _bound->states[static_cast<size_t>(_state)];
  // List order is priority: the first transition that holds is taken. A state that is not
  // interruptible ignores those from "*" but still follows the ones naming it.
  for (auto& t : _bound->transitions) {
    bool any = t.from == "*";
    if (any ? !st.interruptible : t.from != st.name) continue;
    int to = _bound->FindState(t.to);
    if (to < 0 || !Holds(t, any && to == _state)) continue;
    for (auto& cond : t.when) _triggers.erase(cond.parameter);
    Enter(to, t.fade, 0.0f);
    return;
  }
  const AnimationClip* clip = st.clip.get();
  // Back to where the one-shot came from, in step with how far that state has played on.
  if (st.oneShot && clip && _stateTime >= clip->length && _returnState >= 0)
    Enter(_returnState, st.returnFade, _returnTime);
}

float Animator::StateSpeed(int state) const {
  const AnimatorState& st = _bound->states[static_cast<size_t>(state)];
  float s = speed * st.speed;
  // Factors multiply: an animator speed of 1, a state speed of 1.5 and a parameter of 0.5 give
  // 0.75. A negative product becomes 0, so the state freezes instead of playing backwards.
  for (auto& p : st.speedParameters) s *= GetFloat(p);
  return std::max(0.0f, s);
}

void Animator::Pose() {
  const AnimatorState& st = _bound->states[static_cast<size_t>(_state)];
  const AnimationClip* clip = st.clip.get();
  // A state without a clip writes nothing, so the parts keep their last pose.
  if (!clip) return;
  const float t = clip->ClipTime(_stateTime);
  const bool fading = _fadeDuration > 0.0f && _fadeElapsed < _fadeDuration;
  float w = fading ? _fadeElapsed / _fadeDuration : 1.0f;
  // Smoothstep eases both ends of the fade: 0.05 s into a 0.2 s fade, w goes from 0.25 to about
  // 0.156.
  w = w * w * (3.0f - 2.0f * w);
  const auto& tracks = _tracks[static_cast<size_t>(_state)];
  // Under a one-shot, the state it returns to shows through on the parts the one-shot leaves.
  const AnimationClip* under = st.oneShot && _returnState >= 0
                                   ? _bound->states[static_cast<size_t>(_returnState)].clip.get()
                                   : nullptr;
  const float underTime = under ? under->ClipTime(_returnTime) : 0.0f;
  for (size_t i = 0; i < _channels.size(); ++i) {
    Channel& ch = _channels[i];
    Transform* tf = ch.target.get();
    for (int p = 0; p < 3; ++p) {
      if (!ch.drives[p]) continue;
      int k = tracks[i][static_cast<size_t>(p)];
      Vector3 goal = AnimationTrack::Neutral(static_cast<TrackProperty>(p));
      if (k >= 0) {
        goal = clip->SampleTrack(k, t);
      } else if (under) {
        int u = _tracks[static_cast<size_t>(_returnState)][i][static_cast<size_t>(p)];
        if (u >= 0) goal = under->SampleTrack(u, underTime);
      }
      // The fade's last frame shows the target pose itself, not a blend that rounds near it.
      ch.shown[p] = fading ? ch.fadeFrom[p] * (1.0f - w) + goal * w : goal;
    }
    // A channel whose part is gone still updates its shown values but has nothing to write to.
    if (!tf) continue;
    if (ch.drives[0]) tf->SetLocalPosition(ch.restPosition + ch.shown[0]);
    if (ch.drives[1]) tf->SetLocalRotation(ch.restRotation * Quat::Euler(ch.shown[1]));
    if (ch.drives[2]) tf->SetLocalScale(ch.restScale * ch.shown[2]);
  }
}

void Animator::Step(float dt) {
  const AnimatorController* c = controller.get();
  if (!c || c->states.empty()) return;
  if (c != _bound) BindController(*c);
  const bool first = _state < 0;
  if (first) {
    int start = c->FindState(c->defaultState);
    // An unknown default state falls back to the first one in the list.
    Enter(start < 0 ? 0 : start, 0.0f, 0.0f);
  }
  // Transitions come before the clocks advance, so a one-shot reaching its end in this step is
  // still posed there and returns on the next.
  TakeTransition();
  // The first pose starts in whatever state the parameters already ask for, without a fade.
  if (first) _fadeDuration = 0.0f;
  _stateTime += dt * StateSpeed(_state);
  // The state under a one-shot keeps its own clock running at its own speed, so it resumes where
  // it would have been.
  if (_returnState >= 0 && c->states[static_cast<size_t>(_state)].oneShot)
    _returnTime += dt * StateSpeed(_returnState);
  // Capped at the duration, so the fade lands exactly on its end and Pose stops blending.
  if (_fadeDuration > 0.0f) _fadeElapsed = std::min(_fadeDuration, _fadeElapsed + dt);
  Pose();
  // A trigger lasts for one step, used or not. Without a usable controller Step returns early, and
  // triggers stay until consumed or reset.
  _triggers.clear();
}

void AnimatorParameter::Bind(Binder<AnimatorParameter>& b) {
  b.Field("name", &AnimatorParameter::name);
  b.Field("type", &AnimatorParameter::type);
  b.Field("defaultBool", &AnimatorParameter::defaultBool);
  b.Field("defaultFloat", &AnimatorParameter::defaultFloat);
}

void Animator::Bind(Binder<Animator>& b) {
  b.Field("parameters", &Animator::parameters);
  b.Field("speed", &Animator::speed);
  b.Field("controller", &Animator::controller);
  // These three are worked out from the live state on each call; no stored field lies behind them.
  b.Property("currentState", &Animator::currentState);
  b.Property("clipTime", &Animator::clipTime);
  b.Property("parameterValues", &Animator::parameterValues);
  b.Method("SetTrigger", &Animator::SetTrigger);
  b.Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace engine
