#pragma once
#include "Scripts/Configs/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ResourcesData;

/// One resource of the carried-resources display: its icon and count, shown only while the
/// character carries some, with a bounce on every change.
class CarriedResourceView : public engine::Component {
 public:
  ResourceType _resourceType = ResourceType::Wood;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _count;
  engine::Ref<ResourcesData> _resourcesData;
  /// Peak scale of the bounce.
  float _bounceScale = 1.35f;
  float _bounceTime = 0.25f;

  /// Shows `count`: hidden at 0 or less, bouncing when the shown number changes.
  void SetCount(int count);
  ResourceType resourceType() const { return _resourceType; }
  int shownCount() const { return _shown; }

  static void Bind(engine::Binder<CarriedResourceView>& b);

 protected:
  void Awake() override;

 private:
  int _shown = 0;
};
