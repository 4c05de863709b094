#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

class HintLine;
class TowerArcherConfig;
class UnlockingZone;
class RaidManager;
class CharacterResourcesManager;
namespace engine {
class Collider;
class SpriteRenderer;
class Transform;
}  // namespace engine

/// The first raid's guide: a floating arrow trails the character and points at the tree until
/// enough wood for the tower is carried, then at the tower; the waves start the first time the
/// character can pay for it, and never stop again.
class TutorialLevel : public engine::Component {
 public:
  /// The arrow hides when its visible part is nearer than this to its aim point.
  static constexpr float kHideDistance = 4.0f;
  /// The arrow closes this share of its gap per second of frame time (clamped to the whole gap).
  static constexpr float kFollowRate = 50.0f;

  engine::Ref<TowerArcherConfig> _towerConfig;
  engine::Ref<engine::GameObject> _tower;
  engine::Ref<engine::Collider> _towerCollider;
  engine::Ref<engine::GameObject> _needMoreImage;
  engine::Ref<RaidManager> _raidManager;
  engine::Ref<engine::GameObject> _character;
  engine::Ref<engine::SpriteRenderer> _arrowTree;
  engine::Ref<engine::SpriteRenderer> _arrowTower;
  engine::Ref<engine::GameObject> _helpArrow;
  engine::Ref<engine::GameObject> _helpArrowView;

  bool isWaveStarted() const { return _isWaveStarted; }
  /// The arrow's place relative to the character, taken from the authored layout.
  engine::Vector3 offset() const { return _offset; }
  /// What the arrow points at now.
  engine::Transform* targetForHelpArrow() const { return _targetForHelpArrow.get(); }
  /// The line of guidance shown now (empty when none).
  std::string hint() const;

  /// The lines, in the order a new player meets them.
  static constexpr const char* kMoveHint = "Drag the stick to walk";
  static constexpr const char* kChopHint = "Chop trees for wood";
  static constexpr const char* kRefillHint = "Stand in the ring to refill your tower";
  static constexpr const char* kSpentHint = "Your tower is spent: chop wood to build it again";

  void Validate() const override;
  static void Bind(engine::Binder<TutorialLevel>& b);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Guide();
  bool HasEnoughWood() const;
  /// Guides back to the tree or the zone once the tower that stood has been spent.
  void GuideAfterSpent();
  void ShowHint();
  void MoveHelpArrow(const engine::Vector3& aim);
  void PointAtTree();
  void PointAtTower();

  engine::Ref<CharacterResourcesManager> _characterResourcesManager;
  engine::Ref<engine::Transform> _targetForHelpArrow;
  engine::Vector3 _offset{0.0f};
  bool _isWaveStarted = false;
  engine::Ref<HintLine> _hint;
  engine::Ref<UnlockingZone> _zone;
  engine::Vector3 _characterStart{0.0f};
  bool _hasMoved = false;
  bool _towerStood = false;
};
