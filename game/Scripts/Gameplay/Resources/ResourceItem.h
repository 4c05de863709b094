#pragma once
#include "Scripts/Configs/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Rigidbody;
}
class Character;
class CharacterResourcesManager;

/// A dropped pickup worth one unit of its resource: it pops up and spins under physics, then
/// homes in on a point above the character and adds itself to the carried amount on arrival.
class ResourceItem : public engine::Component {
 public:
  static constexpr float kPopUpTime = 0.4f;
  static constexpr float kHomingSpeed = 80.0f;
  static constexpr float kCollectDistance = 0.3f;
  /// The pickup aims this high above the character's origin.
  static constexpr float kAimHeight = 3.0f;

  ResourceType _resourceType = ResourceType::Wood;
  engine::Ref<engine::Rigidbody> _rigidbody;
  /// Scales the pop-up throw (1: the full throw). Drops from a tall tree thrown at full
  /// strength fly off the top of a phone screen before they home in, so the shipped pickups
  /// throw softer.
  float _popUpScale = 1.0f;

  /// This pickup's unit is in the carried amount already: on arrival it only shows on the
  /// counter.
  void CountedAhead() { _countedAhead = true; }

  /// Degrees per second about each local axis, drawn before the first frame.
  float rotationSpeed() const { return _rotationSpeed; }

  void Validate() const override;

  static void Bind(engine::Binder<ResourceItem>& b);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine FollowCharacter();

  float _rotationSpeed = 0.0f;
  bool _countedAhead = false;
  engine::Ref<Character> _character;
  engine::Ref<CharacterResourcesManager> _characterResourcesManager;
};
