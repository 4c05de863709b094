#pragma once
#include "Scripts/Configs/ResourceType.h"
#include "Scripts/Configs/ResourcesData.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ResourceUIView;

/// The carried amount of one resource type, shown on its counter in the resources panel and,
/// where authored so, mirrored in the save record on every change.
class CharacterResource : public engine::Component {
 public:
  ResourceType _resourceType = ResourceType::Wood;
  /// The resources table: where this type's amount is stored.
  engine::Ref<ResourcesData> _resourcesData;
  /// The amount is kept in the save record.
  bool _saveData = false;
  /// The item cloned for a throw.
  engine::Ref<engine::Template> resourcePrefab;

  ResourceType resourceType() const { return _resourceType; }
  int count() const { return _count; }
  /// True when at least `count` is carried.
  bool IsEnoughResource(int count) const { return _count >= count; }
  /// Adds `count` (negative to take); no bound is enforced, callers test first.
  void ChangeResourceCount(int count);

  void Validate() const override;

  static void Bind(engine::Binder<CharacterResource>& b);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Show(bool bounce);

  int _count = 0;
  engine::Ref<ResourceUIView> _resourceUIView;
  int _numberInGameData = -1;
};
