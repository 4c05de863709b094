#pragma once
#include <functional>
#include <vector>

#include "Scripts/Configs/ResourceType.h"
#include "Scripts/Gameplay/Character/CharacterResource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"

/// The character's carried amounts and every operation on them: test, add, pay, and pay and
/// throw, where one item flies from the character to a target on a two-leg curve. Found by
/// other components through the game manager's registry.
class CharacterResourcesManager : public engine::Component {
 public:
  /// One entry per resource type the scene uses.
  std::vector<engine::Ref<CharacterResource>> _characterResources;
  /// A child of this object; every throw moves it to the middle point of its flight.
  engine::Ref<engine::Transform> _parabolicResourcePoint;
  /// Eases of the X, Y and Z coordinates on the first and the second leg of a throw; straight
  /// lines until authored.
  engine::AnimationCurve _movementCurveX1 = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve _movementCurveY1 = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve _movementCurveZ1 = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve _movementCurveX2 = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve _movementCurveY2 = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve _movementCurveZ2 = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  /// Delay before a thrown item is removed on arrival.
  static constexpr float _destroyItemTime = 0.0f;
  /// Share of a throw's duration spent on the first leg.
  static constexpr float kFirstLegShare = 0.25f;
  /// Sideways distance of the middle point from the target.
  static constexpr float kSideOffset = 6.0f;

  /// True when at least `count` of that type is carried.
  bool IsEnoughResource(ResourceType resourceType, int count) const;
  /// The carried amount of that type.
  int ResourceCount(ResourceType resourceType) const;
  /// Adds to the carried amount (shown with the bounce).
  void AddResource(ResourceType resourceType, int count);
  /// Adds to the carried amount and the save at once; the counter shows it only when
  /// RevealResource is called, as the item flying to it lands.
  void AddResourceAhead(ResourceType resourceType, int count);
  /// Shows on the counter `count` of what AddResourceAhead added.
  void RevealResource(ResourceType resourceType, int count);
  /// Adds `count` (negative to take) to the carried amount, with the counter's bounce.
  void ChangeResourceCount(ResourceType resourceType, int count);
  /// Subtracts at once without testing the amount, then runs the callback if there is one.
  void PayResource(ResourceType resourceType, int count, std::function<void()> callback = nullptr);
  /// Pays first, then sends one item (whatever `count` is) to the world point `target`,
  /// arriving after `duration` seconds.
  void ThrowResource(engine::Vector3 target, float duration, ResourceType resourceType, int count,
                     std::function<void()> callback = nullptr);

  void Validate() const override;

  static void Bind(engine::Binder<CharacterResourcesManager>& b);

 private:
  CharacterResource* GetResourceByType(ResourceType resourceType) const;
  CharacterResource& ResourceOf(ResourceType resourceType) const;
  engine::Routine ThrowFlight(engine::Vector3 target, float duration, ResourceType resourceType);
};
