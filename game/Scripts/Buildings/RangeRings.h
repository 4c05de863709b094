#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/sprite/Sprite.h"

class Character;
class Tower;

/// Draws a tower's reach on the ground while the player could act on it: standing in the
/// purchase zone of a tower still for sale, or near a built one (its refill pad included). The
/// ring is the tower's own trigger volume, where it finds its targets, cut by the ground, so
/// what it shows is what the tower hits. One ring at a time, for the nearest such tower; it goes
/// as soon as the player walks off. The tower's reach is the same at every building level, so
/// there is no second ring for the next level.
class RangeRings : public engine::Component {
 public:
  /// A round picture whose outer edge touches the sprite's rect.
  engine::Ref<engine::Sprite> _ringSprite;
  engine::Color _color{1.0f, 0.95f, 0.6f, 0.9f};
  /// How close to a built tower the player shows its reach, in metres along the ground.
  float _nearDistance = 4.0f;

  /// Where a tower's reach meets the ground, and its radius there.
  struct Reach {
    engine::Vector3 center;
    float radius = 0.0f;
  };
  /// The reach of a tower from its trigger volume (zero radius when it has none).
  static Reach ReachOf(const Tower& tower);
  /// True when `point` stands inside the tower's purchase zone (while it is for sale).
  static bool InPurchaseZone(const Tower& tower, const engine::Vector3& point);

  /// The tower whose ring shows now, or nullptr.
  const Tower* shownFor() const { return _shownFor.get(); }
  /// The ring's object (made when first shown), or nullptr.
  engine::GameObject* ring() const { return _ring.get(); }

  void Validate() const override;
  static void Bind(engine::Binder<RangeRings>& b);

 protected:
  void LateUpdate() override;

 private:
  void Show(const Tower& tower);
  void HideRing();

  bool _collected = false;
  std::vector<engine::Ref<Tower>> _towers;
  engine::Ref<Character> _character;
  engine::Ref<Tower> _shownFor;
  engine::Ref<engine::GameObject> _ring;
};
