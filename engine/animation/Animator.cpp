#include "engine/animation/Animator.h"

#include "engine/content/Codec.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
const char* KindName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool:
      return "Bool";
    case AnimatorParameterType::Float:
      return "Float";
    case AnimatorParameterType::Trigger:
      return "Trigger";
  }
  return "?";
}
}  // namespace

const AnimatorParameter* Animator::Declared(const std::string& name) const {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

bool Animator::Accepts(const std::string& name, AnimatorParameterType type, const char* action) const {
  if (parameters.empty()) return true;
  const AnimatorParameter* p = Declared(name);
  if (p && p->type == type) return true;
  Debug::LogWarning("Animator on '" + Object::name() + "': " + action + " " + KindName(type) + " parameter " +
                    JsonText::Quote(name) + ", which is " +
                    (p ? std::string("a ") + KindName(p->type) : std::string("not declared")));
  return false;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Accepts(name, AnimatorParameterType::Bool, "set")) _bools[name] = value;
}

bool Animator::GetBool(const std::string& name) const {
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
  for (auto& [k, v] : _bools) bools[k] = v;
  for (auto& [k, v] : _floats) floats[k] = JsonText::FromFloat(v);
  Json triggers = Json::array();
  for (auto& t : _triggers) triggers.push_back(t);
  return Json{{"bools", bools}, {"floats", floats}, {"triggers", triggers}};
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
  b.Property("parameterValues", &Animator::parameterValues);
  b.Method("SetTrigger", &Animator::SetTrigger);
  b.Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace engine
