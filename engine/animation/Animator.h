#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/io/Json.h"
#include "engine/math/Vector.h"

namespace engine {

class AnimatorController;
struct AnimatorTransition;
class AnimationSystem;
class Transform;

/// Kind of an animator parameter.
HK_ENUM(AnimatorParameterType, Bool, Float, Trigger)

/// An authored parameter declaration of an Animator, with its starting value.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;
  float defaultFloat = 0.0f;

  static void Bind(Binder<AnimatorParameter>& b);
};

/// The parameters that drive an object's animation (named booleans, reals and triggers) and
/// the state machine that turns them into motion of the object's parts.
///
/// When `parameters` declares any, a name that is not declared with the right kind is refused
/// with a logged warning (a typo in a parameter name shows up instead of silently doing
/// nothing); with none declared every name is accepted. A controller's parameters are adopted
/// at its first pose, so an animator with a controller always checks names.
///
/// With a `controller`, the engine's pose step (after tweens, before LateUpdate, headless too)
/// advances the current state, takes transitions and writes the local transforms of the parts
/// the controller's clips name; parts and properties that no clip names are never touched. The
/// rest pose of each part is the local transform it has at the first pose. Cross-fades blend
/// from the pose shown when the fade began, so an interrupted fade never jumps. A trigger that
/// no transition takes in the pose step after it was set is dropped then, so it never fires a
/// state later. Without a controller a trigger stays set until consumed or reset.
class Animator : public Component {
 public:
  /// How many fired triggers the log keeps (the oldest go first).
  static constexpr size_t kTriggerLogLimit = 256;

  std::vector<AnimatorParameter> parameters;
  /// Playback speed of every state (the figure's own tempo).
  float speed = 1.0f;
  /// The authored state machine; none leaves the parts alone.
  Ref<AnimatorController> controller;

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
  /// Current values, for the state dump: {"bools":{...},"floats":{...},"triggers":[...]}.
  Json parameterValues() const;

  /// Name of the current state ("" before the first pose or without a controller).
  std::string currentState() const;
  /// Seconds into the current state's clip (wrapped for a looping clip).
  float clipTime() const;
  /// True while a cross-fade into the current state runs.
  bool isInTransition() const { return _fadeDuration > 0.0f && _fadeElapsed < _fadeDuration; }

  /// Advances the state machine by `dt` seconds and poses the parts (the engine calls it once a
  /// frame; tests and tools may call it directly).
  void Step(float dt);

  /// Engine hook: joins the engine's pose step (before OnEnable).
  void JoinSystems() final;
  /// Engine hook: leaves the pose step; the state is kept for the next enable.
  void LeaveSystems() final;

  static void Bind(Binder<Animator>& b);

 private:
  // One animated part: where it rests and the pose last written, as offsets from the rest.
  struct Channel {
    Ref<Transform> target;
    Vector3 restPosition{0.0f};
    Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 restScale{1.0f};
    bool drives[3] = {false, false, false};
    Vector3 shown[3] = {Vector3{0.0f}, Vector3{0.0f}, Vector3{0.0f}};
    Vector3 fadeFrom[3] = {Vector3{0.0f}, Vector3{0.0f}, Vector3{0.0f}};
  };

  const AnimatorParameter* Declared(const std::string& name) const;
  bool Accepts(const std::string& name, AnimatorParameterType type, const char* action) const;
  void BindController(const AnimatorController& c);
  bool Holds(const AnimatorTransition& t, bool reentry) const;
  void Enter(int state, float fade, float startTime);
  void TakeTransition();
  void Pose();
  float StateSpeed(int state) const;

  friend class AnimationSystem;
  AnimationSystem* _system = nullptr;
  size_t _systemIndex = 0;

  const AnimatorController* _bound = nullptr;
  std::vector<Channel> _channels;
  // Per state, per channel, per property: the clip track that drives it, or -1.
  std::vector<std::vector<std::array<int, 3>>> _tracks;
  int _state = -1;
  int _returnState = -1;
  float _stateTime = 0.0f;
  float _returnTime = 0.0f;  // time of the state a one-shot plays over
  float _fadeDuration = 0.0f;
  float _fadeElapsed = 0.0f;

  std::map<std::string, bool> _bools;
  std::map<std::string, float> _floats;
  std::set<std::string> _triggers;
  std::vector<std::string> _firedTriggers;
};

}  // namespace engine
