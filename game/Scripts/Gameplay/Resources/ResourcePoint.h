#pragma once
#include <vector>

#include "Scripts/Configs/ResourceConfig.h"
#include "Scripts/Configs/ResourceType.h"
#include "Scripts/Gameplay/Resources/PartStack.h"
#include "Scripts/Gameplay/Resources/ResourceGroup.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Collider;
class Material;
class NavMeshObstacle;
}  // namespace engine
class Character;

/// A harvestable source of one resource: a stack of parts broken one after another, index 0
/// first. Each broken part drops pickups that fly to the character; when the last one goes the
/// point vanishes and, after the configured delay, grows back. The point's level (and so its
/// look and toughness) follows the game level; broken parts may be kept in the save record,
/// keyed by the point's exact world position.
///
/// The component must sit on the object that carries `_collider`, the trigger volume that the
/// character's harvest trigger (tag "ResourcesTrigger") enters.
class ResourcePoint : public PartStack {
 public:
  ResourceType _resourceType = ResourceType::Wood;
  /// The lobby crystal group this point belongs to (optional).
  engine::Ref<ResourceGroup> _crystalsPoint;
  engine::Ref<engine::Collider> _collider;
  /// The visible model, hidden while the point is exhausted.
  engine::Ref<engine::GameObject> _view;
  /// Optional; enabled while the point stands.
  engine::Ref<engine::NavMeshObstacle> _navigationObstacle;
  /// The pickup dropped per resource.
  engine::Ref<engine::Template> _resourcePrefab;
  /// The effect shown at each strike.
  engine::Ref<engine::Template> _hitFxPrefab;
  std::vector<engine::Ref<engine::GameObject>> _parts;
  engine::Ref<ResourceConfig> _config;
  /// The look per point level; at least one.
  std::vector<engine::Ref<engine::Material>> _materialsForLevels;
  /// Broken parts are kept in the save record.
  bool _saveProgress = false;

  ResourceType resourceType() const override { return _resourceType; }
  int hitsTaken() const override { return _hitsTaken; }
  int maxHits() const override { return static_cast<int>(_parts.size()); }
  /// The point's level: the index of its material and the multiplier of its extra hit points.
  int level() const { return _level; }
  const std::vector<engine::Ref<engine::GameObject>>& parts() const override { return _parts; }
  /// Remaining hit points per part.
  const std::vector<int>& partsHp() const override { return _partsHp; }
  bool isCollideWithPlayer() const { return _isCollideWithPlayer; }
  int numberInGameData() const { return _numberInGameData; }

  /// Sets the point up for the game level; `ratio` is its place (0, 1] within its type group.
  void Init(float ratio);
  /// One strike of the character's tool.
  void GetResourcesToPlayer(int damage) override;
  /// Grows back whole; the save record is not written.
  void Reset();
  /// Marks the point whole in the save record (its look is left as it is).
  void ForgetProgress();

  void Validate() const override;

  static void Bind(engine::Binder<ResourcePoint>& b);

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void SetupLevel(float ratio);
  void SetupHp();
  void SetupMaterial();
  void LoadProgress();
  void SaveProgress();
  void HideExhausted();
  int PartHp() const;
  engine::Vector3 DropOffset(int factor) const;
  // The sound of the tool on this kind of point.
  const char* HitSound() const;

  int _numberInGameData = -1;
  int _hitsTaken = 0;
  bool _isCollideWithPlayer = false;
  std::vector<int> _partsHp;
  int _level = 0;
  engine::Ref<Character> _character;
  engine::Vector3 _viewStartScale{1.0f};
};
