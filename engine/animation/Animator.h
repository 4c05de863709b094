#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/io/Json.h"

namespace engine {

/// Kind of an animator parameter.
enum class AnimatorParameterType { Bool, Float, Trigger };

/// An authored parameter declaration of an Animator, with its starting value.
struct AnimatorParameter {
  static constexpr const char* kTypeName = "AnimatorParameter";
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;
  float defaultFloat = 0.0f;

  static void Bind(Binder<AnimatorParameter>& b);
};

/// The parameters that drive an object's animation: named booleans, reals and triggers. The
/// pose code reads them; tests read them and the log of fired triggers.
///
/// When `parameters` declares any, a name that is not declared with the right kind is refused
/// with a logged warning (a typo in a parameter name shows up instead of silently doing
/// nothing); with none declared every name is accepted. A trigger stays set until the pose code
/// consumes it or it is reset.
class Animator : public Component {
 public:
  static constexpr const char* kTypeName = "Animator";
  /// How many fired triggers the log keeps (the oldest go first).
  static constexpr size_t kTriggerLogLimit = 256;

  std::vector<AnimatorParameter> parameters;
  /// Playback speed of the poses.
  float speed = 1.0f;

  /// Sets a boolean parameter.
  void SetBool(const std::string& name, bool value);
  /// A boolean parameter's value (its declared default until set; false when unknown).
  bool GetBool(const std::string& name) const;
  /// Sets a real parameter.
  void SetFloat(const std::string& name, float value);
  /// A real parameter's value (its declared default until set; 0 when unknown).
  float GetFloat(const std::string& name) const;
  /// Sets a trigger and records it in the fired-trigger log.
  void SetTrigger(const std::string& name);
  /// Clears a set trigger that has not been consumed yet.
  void ResetTrigger(const std::string& name);
  /// True while the trigger is set and not yet consumed.
  bool IsTriggerSet(const std::string& name) const;
  /// Clears the trigger and says whether it was set (for the pose code).
  bool ConsumeTrigger(const std::string& name);

  /// Names of the triggers fired so far, oldest first (at most kTriggerLogLimit).
  const std::vector<std::string>& firedTriggers() const { return _firedTriggers; }
  /// Empties the fired-trigger log.
  void ClearFiredTriggers() { _firedTriggers.clear(); }
  /// Current values, for the state dump: {"bools":{...},"floats":{...},"triggers":[...]}.
  Json parameterValues() const;

  static void Bind(Binder<Animator>& b);

 private:
  const AnimatorParameter* Declared(const std::string& name) const;
  bool Accepts(const std::string& name, AnimatorParameterType type, const char* action) const;

  std::map<std::string, bool> _bools;
  std::map<std::string, float> _floats;
  std::set<std::string> _triggers;
  std::vector<std::string> _firedTriggers;
};

}  // namespace engine
