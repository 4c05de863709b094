#pragma once
#include "engine/core/Component.h"

#include "Scripts/Configs/ResourceType.h"

/// A harvestable point. (Harvesting lands with the character work.)
class ResourcePoint : public engine::Component {
 public:
  ResourceType _resourceType = ResourceType::Wood;
  ResourceType resourceType() const { return _resourceType; }
  /// Sets the point up for the level with its share (0, 1] of its type group.
  void Init(float ratio);
  float initRatio() const { return _ratio; }

  static void Bind(engine::Binder<ResourcePoint>& b);

 private:
  float _ratio = 0.0f;
};
