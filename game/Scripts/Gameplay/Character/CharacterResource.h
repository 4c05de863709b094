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
  /// Adds `count` to the amount and the record now while the counter goes on showing the old
  /// amount: a reward whose flight to the counter is still to play is the player's already, and
  /// a game closed during the flight must find it in the save.
  void AddAhead(int count);
  /// The counter catches up by `count` of what AddAhead added, with the bounce.
  void Reveal(int count);
  /// The amount the counter shows: what is carried less what is still on its way to it.
  int shownCount() const { return _count - _unshown; }

  void Validate() const override;

  static void Bind(engine::Binder<CharacterResource>& b);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Show(bool bounce);

  int _count = 0;
  int _unshown = 0;
  engine::Ref<ResourceUIView> _resourceUIView;
  int _numberInGameData = -1;
};
