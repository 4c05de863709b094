#pragma once
#include "Scripts/Configs/ResourceType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class TextCounter;
class ResourcesData;

/// One counter of the resources panel: the resource's icon and its bouncing number.
class ResourceUIView : public engine::Component {
 public:
  ResourceType _resourceType = ResourceType::Wood;
  engine::Ref<engine::Image> _resourceIcon;
  engine::Ref<TextCounter> _textCounter;
  engine::Ref<ResourcesData> _resourcesData;

  ResourceType resourceType() const { return _resourceType; }
  /// Shows the carried amount, bouncing the number when asked.
  void SetCount(int count, bool bounce);

  void Validate() const override;

  static void Bind(engine::Binder<ResourceUIView>& b);

 protected:
  void Awake() override;
};
